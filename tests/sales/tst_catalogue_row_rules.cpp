// What a catalogue row shows and allows: the discount's text, the stock the status reads and
// the article's counting lines in the cart.
#include "sales/catalogue_row_rules.h"

#include <QtTest>

namespace {

// The defaults give a plain purchase line; the coupon role "R" or the promotion flag makes it one
// that must not count.
CartLine line(const QString &code, double quantity, const QString &coupon = {}, bool promotion = false)
{
    CartLine cartLine;
    cartLine.num_producto = code;
    cartLine.Cantidad = quantity;
    cartLine.linea_cupon = coupon;
    cartLine.es_promocion = promotion;
    return cartLine;
}

} // namespace

// Lets a whole cart be one cell of a data table: QTest stores column values through the metatype
// system.
Q_DECLARE_METATYPE(QList<CartLine>)

class TestCatalogueRowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void discountTextDropsTrailingZeros_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal left") << 12.50 << "12.5";
        QTest::newRow("whole number") << 10.00 << "10";
        QTest::newRow("zero") << 0.0 << "0";
        // The double nearest to 10.555 lies just below it, so two decimals give 10.55, where
        // rounding by hand would give 10.56.
        QTest::newRow("rounded as printf rounds the stored double") << 10.555 << "10.55";
    }
    void discountTextDropsTrailingZeros()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        CatalogueSettings settings;
        // Two decimals would read 12.50 and 10.00; the expected texts drop the zeros and, for 10,
        // the point too.
        settings.decDtos = 2;
        QCOMPARE(CatalogueRowRules::discountText(percent, settings), text);
    }

    void statusStockFollowsTheMultiplesRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<std::optional<bool>>("onlyMultiples");
        QTest::addColumn<double>("stock");
        QTest::newRow("AUTO, article not in multiples") << "AUTO" << std::optional<bool>(false) << 10.0;
        // Stock is 10 and the default quantity 6, so 4 is what is left after one whole 6. Under
        // AUTO the article's flag decides, and a missing flag acts like false; OBLIGATORIO gives 4
        // although the flag is false.
        QTest::newRow("AUTO, article in multiples") << "AUTO" << std::optional<bool>(true) << 4.0;
        QTest::newRow("AUTO, flag missing") << "AUTO" << std::optional<bool>() << 10.0;
        QTest::newRow("OBLIGATORIO") << "OBLIGATORIO" << std::optional<bool>(false) << 4.0;
        QTest::newRow("no rule") << "" << std::optional<bool>(true) << 10.0;
    }
    void statusStockFollowsTheMultiplesRule()
    {
        QFETCH(QString, rule);
        QFETCH(std::optional<bool>, onlyMultiples);
        QFETCH(double, stock);
        CatalogueSettings settings;
        settings.tipoSolomultiplo = rule;
        Article article;
        article.existencias = 10;
        article.cant_defecto = 6;
        article.solomultiplo = onlyMultiples;
        QCOMPARE(CatalogueRowRules::statusStock(settings, article), stock);
    }

    void countingLinesOfTheCart_data()
    {
        QTest::addColumn<QList<CartLine>>("lines");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("lastLine");
        // A cart without the article answers quantity 0 and index -1, which is no valid position,
        // so check it before indexing.
        QTest::newRow("none") << QList<CartLine>{line("B", 1)} << 0.0 << -1;
        QTest::newRow("two lines: summed, the last one's index")
            << QList<CartLine>{line("A", 2), line("B", 1), line("A", 3)} << 5.0 << 2;
        QTest::newRow("a coupon gift does not count") << QList<CartLine>{line("A", 2), line("A", 1, "R")} << 2.0 << 0;
        QTest::newRow("a promotion line does not count")
            << QList<CartLine>{line("A", 1, {}, true), line("A", 1)} << 1.0 << 1;
        // The later line has quantity 0 and is skipped for the index as well as the sum, so
        // lastLine stays 0.
        QTest::newRow("quantity 0 does not count") << QList<CartLine>{line("A", 1), line("A", 0)} << 1.0 << 0;
    }
    void countingLinesOfTheCart()
    {
        QFETCH(QList<CartLine>, lines);
        QFETCH(double, quantity);
        QFETCH(int, lastLine);
        const CatalogueRowRules::ArticleInCart found = CatalogueRowRules::articleInCart(lines, QStringLiteral("A"));
        QCOMPARE(found.quantity, quantity);
        QCOMPARE(found.lastLine, lastLine);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueRowRules)
#include "tst_catalogue_row_rules.moc"
