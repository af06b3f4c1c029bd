// ctest-label: net
// The sale popup on the demo's data: a demo user signed in opens the size list of the gloves the
// demo back office sells by size, and each + writes his cart.

#include "demo_session.h"

#include "data/readers_variants.h"
#include "screens/cart/sale_popup.h"

class TestDemoSalePopup : public QObject
{
    Q_OBJECT

private slots:
    void theGlovesSizeListWritesTheCart()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        DataState &data = harness.app().app().data();
        const auto gloves = std::find_if(data.articles.cbegin(), data.articles.cend(), [](const Article &article) {
            return article.variante1 == QLatin1String("TALLA") && article.variante2.isEmpty();
        });
        QVERIFY(gloves != data.articles.cend());
        SaleParams params;
        params.codi = gloves->codic_article;
        QVERIFY(harness.openOverlay(SceneNames::salePopup, params.toParams()));
        auto *popup = dynamic_cast<SalePopup *>(harness.scenes().overlay());
        QVERIFY(popup && popup->sizeList());
        QCOMPARE(popup->sizeList()->rowCount(), 4);
        QVERIFY(harness.texts().contains(QStringLiteral("Talla M")));
        harness.tap(popup->sizeList()->plusRect(1).center());
        QCOMPARE(data.cartLines.size(), 1);
        QCOMPARE(data.cartLines.first().VARIANTE1, QStringLiteral("M"));
        QCOMPARE(data.cartLines.first().dVARIANTE1, QStringLiteral("Talla M"));
    }
};

QTEST_MAIN(TestDemoSalePopup)
#include "tst_demo_sale_popup.moc"
