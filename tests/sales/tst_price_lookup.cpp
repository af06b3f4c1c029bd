/*
 * Checks how an article's price is found in the tariff rows, how a database lookup turns its
 * result into a value, and which quantity a unit starts with. Each test fills tables of a fresh
 * fixture, asks one question through its context and compares the answer. Article A1 exists from
 * init on with a price of its own, 9.5, so that number in a result means that no tariff row was
 * used. Date tests depend on the fixture's clock, which stands at 2024-03-05 unless a test moves
 * it.
 */
#include "sales/price_lookup.h"
#include "sales/sales_database.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// The helpers fix everything a price test doesn't vary: addPriceRow writes rows for A1, and
// priceOf asks for tariff T1, article A1, customer C1 and quantity 1. The tariff asked for doesn't
// confine the answer to its own rows, since several tests store T2, TI or T7 and expect that
// tariff back.
class TestPriceLookup : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

    // An invalid QVariant for the end date or the unit is stored as NULL, which the lookup may
    // treat differently from an empty text; callers must pick the one they mean.
    void addPriceRow(const QString &tariff, double price, const QVariant &endDate, const QVariant &unit = QVariant(),
                     const QVariantMap &extra = {})
    {
        QVariantMap columns{{QStringLiteral("codic_tarifa"), tariff},
                            {QStringLiteral("codic_article"), QStringLiteral("A1")},
                            {QStringLiteral("preu"), price},
                            {QStringLiteral("fechafinal"), endDate},
                            {QStringLiteral("unidadmedida"), unit}};
        // QVariantMap::insert replaces the value of a key that is already there, so an extra
        // column may also override one of the fixed ones above.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            columns.insert(it.key(), it.value());
        f->insertRow(QStringLiteral("tarixprodu"), columns);
    }

    // Passes quantity 1, so a test about minimum quantities has to call tariffPrice itself.
    PriceAnswer priceOf(const QString &unit = QString(), double iva = 0)
    {
        return tariffPrice(f->context,
                           {QStringLiteral("T1"), QStringLiteral("A1"), QStringLiteral("C1"), QString(), unit, 1, iva});
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->addArticle(QStringLiteral("A1"), 9.5);
    }
    // Ends the fixture after each data row, before init builds the next one.
    void cleanup() { f.reset(); }

    void lookupAnswersTheLastRowConverted_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("condition");
        // The enum travels through the table as an int, which needs no metatype registration, and
        // is cast back at the call.
        QTest::addColumn<int>("as");
        QTest::addColumn<QVariant>("expected");
        using As = SalesDatabase::As;
        // The three are A1 from init and the A2 and A3 added by the test.
        QTest::newRow("count with an alias") << "COUNT(*) AS existe"
                                             << "" << int(As::Value) << QVariant(3);
        QTest::newRow("column in another letter case")
            << "DESC_ARTICLE"
            << "codic_article = 'A1'" << int(As::Value) << QVariant(QStringLiteral("Article A1"));
        // Several rows are no error: the value of the last one read stands, here that of the
        // article added last.
        QTest::newRow("several rows: the last") << "codic_article"
                                                << "" << int(As::Value) << QVariant(QStringLiteral("A3"));
        QTest::newRow("no row") << "codic_article"
                                << "codic_article = 'none'" << int(As::Value) << QVariant(QStringLiteral(""));
        // A missing row takes the neutral value of the type asked for: 0 as a number here, an
        // empty text as a plain value above.
        QTest::newRow("no row as number") << "tarifa1"
                                          << "codic_article = 'none'" << int(As::Number) << QVariant(0.0);
        QTest::newRow("NULL as number") << "dto"
                                        << "codic_article = 'A1'" << int(As::Number) << QVariant(0.0);
        QTest::newRow("empty text as flag") << "lote"
                                            << "codic_article = 'A2'" << int(As::Flag) << QVariant(false);
        QTest::newRow("zero text as flag") << "lote"
                                           << "codic_article = 'A3'" << int(As::Flag) << QVariant(false);
        // A text is not parsed as a number to make a flag: "0" counts as false, but "0.00" is a
        // different non-empty text and counts as true. Converting it to a number first would turn
        // this row around.
        QTest::newRow("zero with decimals as flag") << "fechalote"
                                                    << "codic_article = 'A3'" << int(As::Flag) << QVariant(true);
        QTest::newRow("number 0 as flag") << "tarifa1"
                                          << "codic_article = 'A2'" << int(As::Flag) << QVariant(false);
        // A statement the database refuses gives the same empty answer as a search without rows,
        // so a caller can't tell the two apart from the value.
        QTest::newRow("rejected statement") << "nosuchcolumn"
                                            << "" << int(As::Value) << QVariant(QStringLiteral(""));
    }
    void lookupAnswersTheLastRowConverted()
    {
        QFETCH(QString, expression);
        QFETCH(QString, condition);
        QFETCH(int, as);
        QFETCH(QVariant, expected);
        f->addArticle(QStringLiteral("A2"), 0, {{QStringLiteral("lote"), QStringLiteral("")}});
        f->addArticle(
            QStringLiteral("A3"), 1,
            {{QStringLiteral("lote"), QStringLiteral("0")}, {QStringLiteral("fechalote"), QStringLiteral("0.00")}});
        const QVariant value = SalesDatabase::lookup(f->context, expression, QStringLiteral("articles"), condition, {},
                                                     SalesDatabase::As(as));
        // Both sides are compared as text, where a number reads "0" and a flag "false"; the
        // conversion asked for is therefore visible in the result.
        QCOMPARE(value.toString(), expected.toString());
    }

    void lookupBindsItsValues()
    {
        // The apostrophe would end a quoted literal if the code were pasted into the SQL text.
        // Bound to the placeholder it is plain data, and the article's price comes back.
        f->addArticle(QStringLiteral("O'Brien"), 4.25);
        QCOMPARE(SalesDatabase::lookupNumber(f->context, QStringLiteral("tarifa1"), QStringLiteral("articles"),
                                             QStringLiteral("codic_article = ?"), {QStringLiteral("O'Brien")}),
                 4.25);
    }

    // The rows fix both which end dates still apply and which row wins when several do. From first
    // to last the order is: empty text, then dated rows with the latest end first, then NULL.
    void priceRowsByEndDate_data()
    {
        QTest::addColumn<QVariantList>("endDates"); // one price row each, priced 1, 2, 3...
        QTest::addColumn<double>("expected");
        // Today is 2024-03-05 in local time.
        QTest::newRow("ends today: no longer applies") << QVariantList{QStringLiteral("20240305")} << 9.5;
        QTest::newRow("ends tomorrow: applies") << QVariantList{QStringLiteral("20240306")} << 1.0;
        QTest::newRow("ended yesterday") << QVariantList{QStringLiteral("20240304")} << 9.5;
        QTest::newRow("open as NULL applies") << QVariantList{QVariant()} << 1.0;
        QTest::newRow("open as empty text applies") << QVariantList{QStringLiteral("")} << 1.0;
        // The second row, priced 2, wins although the first one still applies.
        QTest::newRow("open as empty text beats next month")
            << QVariantList{QStringLiteral("20240410"), QStringLiteral("")} << 2.0;
        // NULL is open too, but it ranks behind a dated row, the opposite of an empty text.
        QTest::newRow("next month beats open as NULL") << QVariantList{QVariant(), QStringLiteral("20240410")} << 2.0;
        QTest::newRow("latest end first")
            << QVariantList{QStringLiteral("20240401"), QStringLiteral("20240501")} << 2.0;
    }
    void priceRowsByEndDate()
    {
        QFETCH(QVariantList, endDates);
        QFETCH(double, expected);
        // The row at index i gets tariff T(i+1) and price i+1, so the price alone tells which row
        // was chosen.
        for (qsizetype i = 0; i < endDates.size(); ++i)
            addPriceRow(QStringLiteral("T%1").arg(i + 1), double(i + 1), endDates.at(i));
        const PriceAnswer answer = priceOf();
        QVERIFY(answer.preu.has_value());
        QCOMPARE(*answer.preu, expected);
        // A price from a row must come with the tariff of the same row; the article's own price
        // names no tariff.
        QCOMPARE(answer.tarifa, expected == 9.5 ? QString() : QStringLiteral("T%1").arg(int(expected)));
    }

    void theEndDateIsComparedWithTheLocalDay()
    {
        // Late on the 5th west of Greenwich it is already the 6th in UTC: the row ending on the
        // 6th still applies on the customer's day.
        f->now = QDateTime(QDate(2024, 3, 5), QTime(23, 30), QTimeZone(-3600));
        // 23:30 one hour behind UTC is 00:30 on the 6th in UTC. Compared with that day the row
        // would count as ended, and the answer would be 9.5.
        addPriceRow(QStringLiteral("T1"), 5, QStringLiteral("20240306"));
        QCOMPARE(*priceOf().preu, 5.0);
    }

    void unitsChooseTheRows_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("expected");
        QTest::newRow("base unit finds rows without unit") << "" << 1.0;
        QTest::newRow("a unit finds its rows") << "CAJ" << 2.0;
        // "%" lets both rows in, with or without a unit. The row priced 1 then wins on its end
        // date, since an empty text ranks ahead of 20240401.
        QTest::newRow("any unit finds every row") << "%" << 1.0;
        // PAL has neither a price row nor a stored content, so the price of the base unit is used
        // without multiplying.
        QTest::newRow("a unit without rows takes the base unit's row") << "PAL" << 1.0;
    }
    void unitsChooseTheRows()
    {
        QFETCH(QString, unit);
        QFETCH(double, expected);
        addPriceRow(QStringLiteral("T1"), 1, QStringLiteral(""));
        addPriceRow(QStringLiteral("T1"), 2, QStringLiteral("20240401"), QStringLiteral("CAJ"));
        QCOMPARE(*priceOf(unit).preu, expected);
    }

    // A unit without a price row of its own costs its content in base units, as the merge's
    // derived rows: never a base unit's price, and never a division by a missing content.
    void aUnitWithoutItsOwnRowCostsItsContent_data()
    {
        QTest::addColumn<QVariant>("basePrice");    // the T2 row without unit; none when invalid
        QTest::addColumn<QVariant>("otherUnitRow"); // a row for the unit PAL
        QTest::addColumn<QVariant>("boxRow");       // a row for the box itself
        QTest::addColumn<QVariant>("content");      // the box's unidadmedida_producto row
        QTest::addColumn<double>("iva");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("tariff");
        // An invalid QVariant in a column means that the test leaves out the row concerned.
        const QVariant none;
        // 1.98 × 12 = 23.76, and the tariff named is still that of the base row.
        QTest::newRow("12 base units at the tariff's price")
            << QVariant(1.98) << none << none << QVariant(12) << 0.0 << 23.76 << "T2";
        QTest::newRow("the box's own row wins")
            << QVariant(1.98) << none << QVariant(22.0) << QVariant(12) << 0.0 << 22.0 << "T2";
        // 9.5 × 12 = 114, with no tariff to name.
        QTest::newRow("no tariff row: the article's price times 12")
            << none << none << none << QVariant(12) << 0.0 << 114.0 << "";
        // The 50 belongs to PAL and must not be used for CJ, neither as it is nor multiplied; the
        // result is the same 114 as without that row.
        QTest::newRow("a row for another unit only")
            << none << QVariant(50.0) << none << QVariant(12) << 0.0 << 114.0 << "";
        QTest::newRow("no content row: one base unit") << QVariant(1.98) << none << none << none << 0.0 << 1.98 << "T2";
        QTest::newRow("content 0: one base unit")
            << QVariant(1.98) << none << none << QVariant(0) << 0.0 << 1.98 << "T2";
        // Multiplying by -6 would give a negative price, so a content that isn't positive is
        // treated like a missing one.
        QTest::newRow("negative content: one base unit")
            << QVariant(1.98) << none << none << QVariant(-6) << 0.0 << 1.98 << "T2";
        // 1.985 × 12 = 23.82. Rounding the unit price to two decimals first would give 1.99 × 12 =
        // 23.88.
        QTest::newRow("three decimals are kept until the amount")
            << QVariant(1.985) << none << none << QVariant(12) << 0.0 << 23.82 << "T2";
        // The tax comes off the base price first: 2.42 / 1.21 = 2, and 2 × 12 = 24.
        QTest::newRow("prices with taxes come back before taxes, then times 12")
            << QVariant(2.42) << none << none << QVariant(12) << 21.0 << 24.0 << "TI";
    }
    void aUnitWithoutItsOwnRowCostsItsContent()
    {
        QFETCH(QVariant, basePrice);
        QFETCH(QVariant, otherUnitRow);
        QFETCH(QVariant, boxRow);
        QFETCH(QVariant, content);
        QFETCH(double, iva);
        QFETCH(double, expected);
        QFETCH(QString, tariff);
        // TI is the tariff marked as having taxes in its prices. T2 has no such mark, so the rows
        // with an iva of 0 are priced as stored.
        const QString baseTariff = iva != 0 ? QStringLiteral("TI") : QStringLiteral("T2");
        f->insertRow(QStringLiteral("tarifes"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("TI")}, {QStringLiteral("preu_iva"), 1}});
        if (basePrice.isValid())
            addPriceRow(baseTariff, basePrice.toDouble(), QVariant());
        if (otherUnitRow.isValid())
            addPriceRow(QStringLiteral("T2"), otherUnitRow.toDouble(), QVariant(), QStringLiteral("PAL"));
        if (boxRow.isValid())
            addPriceRow(QStringLiteral("T2"), boxRow.toDouble(), QVariant(), QStringLiteral("CJ"));
        // cantidad holds how many base units one CJ contains.
        if (content.isValid())
            f->insertRow(QStringLiteral("unidadmedida_producto"),
                         {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                          {QStringLiteral("unidadmedida"), QStringLiteral("CJ")},
                          {QStringLiteral("cantidad"), content}});
        const PriceAnswer answer = priceOf(QStringLiteral("CJ"), iva);
        QVERIFY(answer.preu.has_value());
        PELLAMO_COMPARE_AMOUNT(*answer.preu, expected);
        QCOMPARE(answer.tarifa, tariff);
    }

    // A lower price from a minimum quantity on prices that quantity and more, never fewer; a box
    // reaches the step by the base units it holds.
    void aStepPriceNeedsItsQuantity_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("expected");
        QTest::newRow("one unit: the plain price") << "" << 1.0 << 6.9;
        // The step starts at 10, so 9 must not get the lower price.
        QTest::newRow("nine units: still the plain price") << "" << 9.0 << 6.9;
        QTest::newRow("ten units: the step's") << "" << 10.0 << 6.35;
        // One box is a quantity of 1 but holds 12 base units, which is past 10. Each of them costs
        // 6.35, so the box costs 12 × 6.35 = 76.20; comparing the 1 with the step would charge 6.9
        // each.
        QTest::newRow("one box of 12 reaches it") << "CJ" << 1.0 << 12 * 6.35;
    }
    void aStepPriceNeedsItsQuantity()
    {
        QFETCH(QString, unit);
        QFETCH(double, quantity);
        QFETCH(double, expected);
        // Neither row has a unit or an end date, so the minimum quantity is what separates them.
        // The step row is stored first, which means that a plain "first row wins" would fail the
        // cases below 10.
        addPriceRow(QStringLiteral("T1"), 6.35, QString(), QVariant(), {{QStringLiteral("cant_minima"), 10}});
        addPriceRow(QStringLiteral("T1"), 6.9, QString());
        f->insertRow(QStringLiteral("unidadmedida_producto"),
                     {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                      {QStringLiteral("unidadmedida"), QStringLiteral("CJ")},
                      {QStringLiteral("cantidad"), 12}});
        const PriceAnswer answer = tariffPrice(
            f->context,
            {QStringLiteral("T1"), QStringLiteral("A1"), QStringLiteral("C1"), QString(), unit, quantity, 0});
        PELLAMO_COMPARE_AMOUNT(*answer.preu, expected);
    }

    void discountRowsAreNotPrices()
    {
        // The row carries a price of 1, but its dto of 10 makes it a discount row, and the search
        // passes over it to the article's own price.
        addPriceRow(QStringLiteral("T1"), 1, QVariant(), QVariant(), {{QStringLiteral("dto"), 10}});
        QCOMPARE(*priceOf().preu, 9.5);
    }

    void trailingBlanksOfTheStoredCodeAreIgnored()
    {
        // The stored code has three blanks after A1 while the request has none. An exact
        // comparison would miss the row and answer 9.5.
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T1")},
                      {QStringLiteral("codic_article"), QStringLiteral("A1   ")},
                      {QStringLiteral("preu"), 3.0}});
        QCOMPARE(*priceOf().preu, 3.0);
    }

    void pricesWithTaxesIncludedAreBroughtBack_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("iva");
        QTest::addColumn<double>("expected");
        QTest::newRow("21 %") << 121.0 << 21.0 << 100.0;
        // Without a tax rate there is nothing to take out, so the price stays whole even though
        // the tariff is marked as including taxes.
        QTest::newRow("no taxes given") << 121.0 << 0.0 << 121.0;
        // The caller passes both rates already added up: 21 + 5.2 = 26.2, and 126.2 / 1.262 = 100.
        QTest::newRow("21 % and 5.2 %") << 126.2 << 26.2 << 100.0;
    }
    void pricesWithTaxesIncludedAreBroughtBack()
    {
        QFETCH(double, price);
        QFETCH(double, iva);
        QFETCH(double, expected);
        f->insertRow(QStringLiteral("tarifes"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("TI")}, {QStringLiteral("preu_iva"), 1}});
        addPriceRow(QStringLiteral("TI"), price, QVariant());
        const PriceAnswer answer = priceOf(QString(), iva);
        PELLAMO_COMPARE_AMOUNT(*answer.preu, expected);
        QCOMPARE(answer.tarifa, QStringLiteral("TI"));
    }

    void aRowWithoutPriceAnswersNoPriceAndItsFlags()
    {
        // The row has no preu at all. It still wins, so its tariff and fixed-price flag are
        // reported with an empty price instead of falling back to 9.5; callers have to test the
        // optional before they read it.
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T7")},
                      {QStringLiteral("codic_article"), QStringLiteral("A1")},
                      {QStringLiteral("preufixe"), 1}});
        const PriceAnswer answer = priceOf();
        QVERIFY(!answer.preu.has_value());
        QCOMPARE(answer.tarifa, QStringLiteral("T7"));
        QVERIFY(answer.preufixe);
    }

    void anArticleWithoutPriceRowsIsPricedAtItsOwnPrice()
    {
        const PriceAnswer answer = priceOf();
        QCOMPARE(*answer.preu, 9.5);
        QCOMPARE(answer.tarifa, QString());
        QVERIFY(!answer.preufixe);
        // An article that doesn't exist is priced 0, not left without a price, so the optional
        // holds a value here.
        QCOMPARE(*tariffPrice(f->context, {QString(), QStringLiteral("unknown"), {}, {}, {}, 1, 0}).preu, 0.0);
    }

    // The default quantity applies to the base unit when it is above 0 and the rule covers the
    // article; otherwise the answer is 1.
    void defaultQuantityFollowsTheMultiplesRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<double>("cantDefecto");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("expected");
        QTest::newRow("auto, flagged, base unit") << "AUTO" << true << 6.0 << "UD" << 6.0;
        // The 6 counts base units, here UD, so it would be wrong as a number of CAJ.
        QTest::newRow("auto, flagged, other unit") << "AUTO" << true << 6.0 << "CAJ" << 1.0;
        // A default of 0 means none was set; answering it would start a line with nothing in it.
        QTest::newRow("auto, flagged, no default") << "AUTO" << true << 0.0 << "UD" << 1.0;
        QTest::newRow("auto, not flagged") << "AUTO" << false << 6.0 << "UD" << 1.0;
        // This rule doesn't look at the article's own flag, while AUTO requires it.
        QTest::newRow("obligatory for every article") << "OBLIGATORIO" << false << 6.0 << "UD" << 6.0;
        QTest::newRow("any other rule") << "NO" << true << 6.0 << "UD" << 1.0;
    }
    void defaultQuantityFollowsTheMultiplesRule()
    {
        QFETCH(QString, rule);
        QFETCH(bool, flagged);
        QFETCH(double, cantDefecto);
        QFETCH(QString, unit);
        QFETCH(double, expected);
        f->app.settings.tipoSolomultiplo = rule;
        f->addArticle(QStringLiteral("M1"), 1,
                      {{QStringLiteral("solomultiplo"), flagged ? 1 : 0},
                       {QStringLiteral("cant_defecto"), cantDefecto},
                       {QStringLiteral("unidadmedida"), QStringLiteral("UD")}});
        QCOMPARE(defaultQuantityForUnit(f->context, QStringLiteral("M1"), unit), expected);
    }
};

// The guiless variant creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestPriceLookup)
#include "tst_price_lookup.moc"
