/*
 * Checks that repriceCartLines moves cart lines to the tariff price now in the database, but only
 * when a user is signed in and the line's price is not marked as personal. Before each data row,
 * init builds a fresh fixture with two articles at 10, puts both in the cart, marks the second
 * line's price as the user's own and raises tarifa1 to 12, so cart and database disagree when the
 * test starts.
 */
#include "sync/download_chain.h"

#include "sales/line_insertion.h"

#include "../sales/sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// After new data arrived, the cart's lines take the new prices; a price the user set stays.
class TestDownloadChainRepricing : public QObject
{
    Q_OBJECT

    std::optional<SalesFixture> f;

    void add(const QString &article)
    {
        LineRequest request;
        request.num_producto = article;
        request.Cantidad = 2;
        QVERIFY(insertLine(f->context, request));
    }

private slots:
    void init()
    {
        f.emplace();
        f->addTaxGroup(QStringLiteral("G21"), 21, 0);
        f->addArticle(QStringLiteral("A1"), 10);
        f->addArticle(QStringLiteral("A2"), 10);
        add(QStringLiteral("A1"));
        add(QStringLiteral("A2"));
        // A failed QVERIFY inside add() leaves only add(), so the count is checked here before
        // cartLines[1] is used.
        QCOMPARE(f->data.cartLines.size(), 2);
        f->data.cartLines[1].precioPersonalizado = true;
        // The new data package raised every tariff price.
        f->exec(QStringLiteral("UPDATE articles SET tarifa1 = 12"));
    }
    void cleanup() { f.reset(); }

    void repricing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<double>("firstPrice");
        QTest::newRow("signed in: new prices") << QStringLiteral("C1") << 12.0;
        QTest::newRow("nobody signed in: unchanged") << QString() << 10.0;
    }
    void repricing()
    {
        QFETCH(QString, user);
        QFETCH(double, firstPrice);
        f->app.user = user;

        repriceCartLines(f->context);

        PELLAMO_COMPARE_AMOUNT(f->data.cartLines[0].Precio_unitario, firstPrice);
        PELLAMO_COMPARE_AMOUNT(f->data.cartLines[1].Precio_unitario, 10.0);
        // The price from storedLines() has to match the one in cartLines, so changing only the
        // latter is not enough.
        PELLAMO_COMPARE_AMOUNT(f->storedLines()[0].Precio_unitario, firstPrice);
    }
};

QTEST_MAIN(TestDownloadChainRepricing)
#include "tst_download_chain_repricing.moc"
