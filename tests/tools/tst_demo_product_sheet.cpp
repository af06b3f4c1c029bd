// ctest-label: net
// The product sheet on the demo's data: a demo user signed in opens the sheet of an article
// with a features text, as a catalogue row opens it, and sees its description, price and
// features; a sale from it lands in the cart and returns to the catalogue.

#include "demo_session.h"

#include "modules/scene_params/product_sheet_params.h"
#include "screens/catalogue/product_sheet_scene.h"

#include <algorithm>

class TestDemoProductSheet : public QObject
{
    Q_OBJECT

private slots:
    void anArticleSheetShowsItsData()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        DataState &data = harness.app().app().data();
        const auto article = std::find_if(data.articles.cbegin(), data.articles.cend(), [](const Article &entry) {
            return !entry.desc_ampliada.isEmpty() && entry.variante1.isEmpty();
        });
        QVERIFY(article != data.articles.cend());
        QVERIFY(harness.open(SceneNames::catalogue));
        const ProductSheetParams params{article->codic_article, article->desc_article, -1, {}, 0};
        QVERIFY(harness.open(SceneNames::productSheet, params.toParams()));
        auto *sheet = dynamic_cast<ProductSheetScene *>(harness.scenes().currentScene());
        QVERIFY(sheet);
        QVERIFY(sheet->rows().size() >= 5);
        // On a phone a long name gives way to its price beside it: whole, or its start and "...".
        const QStringList shown = harness.texts();
        const bool named = std::any_of(shown.cbegin(), shown.cend(), [&](const QString &text) {
            return text == article->desc_article
                || (text.endsWith(QStringLiteral("...")) && text.size() > 20 && article->desc_article.startsWith(text.chopped(3)));
        });
        QVERIFY2(named, qPrintable(shown.join(u'|')));
        sheet->table()->scrollToIndex(1, 0);
        harness.settle();
        QVERIFY(harness.texts().contains(Lang::text(QStringLiteral("common_features"))));
        QVERIFY(sheet->state().price > 0);
        harness.saveScreen(QStringLiteral("demo-fichaproducto"));

        SaleResult result;
        result.quantity = 2;
        result.article = article->codic_article;
        sheet->takeSaleResult(result);
        harness.settle();
        QCOMPARE(data.cartLines.size(), 1);
        QCOMPARE(data.cartLines.first().num_producto, article->codic_article);
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::catalogue);
    }
};

QTEST_MAIN(TestDemoProductSheet)
#include "tst_demo_product_sheet.moc"
