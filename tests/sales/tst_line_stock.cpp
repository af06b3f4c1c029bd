// The stock a cart line's quantity is held against: the variant's own stock when the edition
// sells variants and the line's variant has one, the article's otherwise.
#include "sales/line_insertion.h"
#include "sales/line_stock.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

class TestLineStock : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

    // Returns a reference into the cart list, which holds only until the list next changes.
    const CartLine &addLine(const QString &variant1, const QString &variant2)
    {
        LineRequest request;
        request.num_producto = QStringLiteral("A1");
        request.Cantidad = 1;
        request.VARIANTE1 = variant1;
        request.VARIANTE2 = variant2;
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a value, hence the void lambda.
        [&] { QVERIFY(insertLine(f->context, request)); }();
        return f->data.cartLines.last();
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->addTaxGroup(QStringLiteral("G21"), 21, 0);
        f->addArticle(QStringLiteral("A1"), 10,
                      {{QStringLiteral("existencias"), 7},
                       {QStringLiteral("variante1"), QStringLiteral("TALLA")},
                       {QStringLiteral("variante2"), QStringLiteral("COLOR")}});
        // The catalogue in memory gets the article too, with the same stock of 7 as the table.
        Article article;
        article.codic_article = QStringLiteral("A1");
        article.existencias = 7;
        f->data.articles.append(article);
        // The stock is a variant so that an empty text can be stored as well as a number.
        const auto variant = [this](const QString &group1, const QString &value1, const QVariant &stock) {
            f->insertRow(QStringLiteral("VARIANTES_PRODUCTO"),
                         {{QStringLiteral("CODIGO"), QStringLiteral("A1")},
                          {QStringLiteral("Codigo_GrupoVariante1"), group1},
                          {QStringLiteral("Codigo_GrupoVariante2"), QStringLiteral("COLOR")},
                          {QStringLiteral("VARIANTE1"), value1},
                          {QStringLiteral("VARIANTE2"), QStringLiteral("ROJO")},
                          {QStringLiteral("STOCK"), stock}});
        };
        variant(QStringLiteral("TALLA"), QStringLiteral("M"), 3);
        // The same values under another group belong to another article's grid.
        variant(QStringLiteral("OTRA"), QStringLiteral("L"), 40);
        // An empty stock means that the variant has none of its own; it must not be read as 0.
        variant(QStringLiteral("TALLA"), QStringLiteral("S"), QString());
    }
    void cleanup() { f.reset(); }

    // 3 can come only from the variant row for M and 7 only from the article, so each number names
    // its source. The 40 of variant L must not appear, because its group OTRA is not the article's
    // TALLA.
    void stockOfTheLine_data()
    {
        QTest::addColumn<bool>("variants");
        QTest::addColumn<QString>("variant1");
        QTest::addColumn<double>("stock");
        QTest::newRow("the variant's stock") << true << "M" << 3.0;
        QTest::newRow("a variant of another group: the article's") << true << "L" << 7.0;
        QTest::newRow("an empty variant stock: the article's") << true << "S" << 7.0;
        QTest::newRow("no variant row: the article's") << true << "XL" << 7.0;
        QTest::newRow("without variants the article's only") << false << "M" << 7.0;
    }
    void stockOfTheLine()
    {
        QFETCH(bool, variants);
        QFETCH(QString, variant1);
        QFETCH(double, stock);
        // Set before the line is added, so that insertion and stock lookup work under the same
        // setting.
        f->app.settings.conVariantes = variants;
        const CartLine &line = addLine(variant1, QStringLiteral("ROJO"));
        PELLAMO_COMPARE_AMOUNT(LineStock::lineStock(f->context, line), stock);
    }

    // The variant row for M with its stock of 3 stays in the table, yet the answer is 0: without
    // its article a variant has no stock either.
    void articleNoLongerInTheCatalogueHasNoStock()
    {
        f->app.settings.conVariantes = true;
        // A copy, unlike the reference in stockOfTheLine(), so the line does not depend on the
        // cart list.
        CartLine line = addLine(QStringLiteral("M"), QStringLiteral("ROJO"));
        f->exec(QStringLiteral("DELETE FROM articles"));
        // The article has to go from the table and from memory, since a copy left in either could
        // still supply the 7.
        f->data.articles.clear();
        PELLAMO_COMPARE_AMOUNT(LineStock::lineStock(f->context, line), 0);
    }
};

QTEST_GUILESS_MAIN(TestLineStock)
#include "tst_line_stock.moc"
