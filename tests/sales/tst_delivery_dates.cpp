// The first day an order can be delivered: lead days, the cut-off time, weekday and annual
// holidays and the weekly routes; and which stored date an order keeps.
#include "sales/delivery_dates.h"

#include "sales_test_support.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

using namespace SalesTestSupport;

namespace {

// Builds a configuration row in memory in which each named column is an int holding 1. A column
// that is not named is absent from the record, not zero.
RowRecord holidayFlags(const QStringList &columns)
{
    QSqlRecord record;
    for (const QString &column : columns) {
        QSqlField field(column, QMetaType(QMetaType::Int));
        field.setValue(1);
        record.append(field);
    }
    return RowRecord(record);
}

// 2026-03-13 is a Friday.
const QDate friday(2026, 3, 13);

} // namespace

class TestDeliveryDates : public QObject
{
    Q_OBJECT

private:
    // Optional so that init() can build a new fixture before each test function and data row, with
    // no holiday, route or setting carried over.
    std::optional<SalesFixture> f;

    void at(QDate day, QTime time) { f->now = QDateTime(day, time); }
    void addHoliday(const QVariant &dia)
    {
        // A test may list several holidays, one call each, so the table is created by the first
        // call and kept by the later ones.
        f->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS FESTIVOS (dia datetime)"));
        f->exec(QStringLiteral("INSERT INTO FESTIVOS (dia) VALUES (?)"), {dia});
    }
    // Gives customer C1 a route on one weekday. Address 0 stands for the general route, which
    // serves addresses that have none of their own.
    void addRoute(qint64 address, const QString &weekday)
    {
        // A second ALTER TABLE for the same column would fail, so a test that adds two routes
        // needs this check.
        QSqlRecord columns = f->db().record(QStringLiteral("RUTES_SEMANALS"));
        if (!columns.contains(QStringLiteral("CodigoDireccion")))
            f->exec(QStringLiteral("ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion int"));
        // A placeholder cannot stand for a column name, so the weekday goes into the SQL text and
        // must be spelled as the column is, such as Martes.
        f->exec(
            QStringLiteral("INSERT INTO RUTES_SEMANALS (Cliente, Semana, CodigoDireccion, %1) VALUES ('C1', 0, ?, 1)")
                .arg(weekday),
            {address});
        f->data.hasWeeklyRoutes = true;
    }
    void addAddress(qint64 code, const QString &street)
    {
        f->insertRow(QStringLiteral("DireccionEnvioClients"),
                     {{QStringLiteral("codigo"), code}, {QStringLiteral("dom_entrega"), street}});
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        at(friday, QTime(10, 0));
    }

    // One day after Friday 13 March is Saturday 14: weekends count as delivery days as long as the
    // holiday check is off.
    void theEditionsDefaultsGiveTomorrow()
    {
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), friday.addDays(1));
    }

    // The limit is inclusive: an order at exactly 13:00:00 is in time, and one second later it
    // costs a day.
    void cutOff_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("extra");
        QTest::newRow("at 13:00:00 it has not passed") << QTime(13, 0, 0) << 0;
        QTest::newRow("at 13:00:01 it has") << QTime(13, 0, 1) << 1;
        QTest::newRow("in the morning") << QTime(8, 0) << 0;
    }
    void cutOff()
    {
        QFETCH(QTime, time);
        QFETCH(int, extra);
        f->app.settings.horaLimiteEntrega = QStringLiteral("13:00");
        at(friday, time);
        QCOMPARE(DeliveryDates::cutOffExtraDays(f->context), extra);
        // The late day adds to the one lead day: at 13:00:01 the result is 13 + 1 + 1, Sunday 15
        // March.
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), friday.addDays(1 + extra));
    }

    // The clock is set to 23:00 so that text misread as midnight, or as some hour of the day,
    // would show up as an extra day.
    void unreadableCutOffCountsAsNone()
    {
        f->app.settings.horaLimiteEntrega = QStringLiteral("one o'clock");
        at(friday, QTime(23, 0));
        QCOMPARE(DeliveryDates::cutOffExtraDays(f->context), 0);
    }

    // The count starts from Saturday 14 March. Saturday and Sunday are flagged, which leaves
    // Monday 16, and a listed Monday moves the date on to Tuesday 17.
    void holidays_data()
    {
        QTest::addColumn<QVariantList>("listed");
        QTest::addColumn<QDate>("first");
        QTest::newRow("the weekend is skipped") << QVariantList{} << QDate(2026, 3, 16);
        QTest::newRow("a listed Monday too") << QVariantList{QStringLiteral("20260316")} << QDate(2026, 3, 17);
        // Only day and month are compared: 16 March 2019 also closes 16 March 2026.
        QTest::newRow("a Monday listed in a past year")
            << QVariantList{QStringLiteral("20190316")} << QDate(2026, 3, 17);
        QTest::newRow("a bad date in the list matches nothing")
            << QVariantList{QStringLiteral("not a date"), QString()} << QDate(2026, 3, 16);
    }
    void holidays()
    {
        QFETCH(QVariantList, listed);
        QFETCH(QDate, first);
        // This setting turns on both sources of holidays, the weekday flags of the configuration
        // and the dates in FESTIVOS.
        f->app.settings.checkFestivos = true;
        f->data.configuration = holidayFlags({QStringLiteral("SabadoFestivo"), QStringLiteral("DomingoFestivo")});
        for (const QVariant &dia : listed)
            addHoliday(dia);
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), first);
    }

    // An entry of 2001 closes 25 December 2026. The order of the 24th then goes to the 26th, a
    // Saturday, which is accepted because no weekday flags are set here.
    void christmasRecursEveryYear()
    {
        f->app.settings.checkFestivos = true;
        addHoliday(QStringLiteral("20011225"));
        QVERIFY(!DeliveryDates::isWorkingDay(f->context, QDate(2026, 12, 25)));
        QVERIFY(DeliveryDates::isWorkingDay(f->context, QDate(2026, 12, 24)));
        at(QDate(2026, 12, 24), QTime(9, 0));
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), QDate(2026, 12, 26));
    }

    void yearAndMonthEnds_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("first");
        QTest::newRow("year end") << QDate(2026, 12, 31) << 1 << QDate(2027, 1, 1);
        QTest::newRow("leap February") << QDate(2028, 2, 28) << 1 << QDate(2028, 2, 29);
        QTest::newRow("common February") << QDate(2027, 2, 28) << 1 << QDate(2027, 3, 1);
        QTest::newRow("0 lead days is today") << QDate(2026, 3, 15) << 0 << QDate(2026, 3, 15);
    }
    void yearAndMonthEnds()
    {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(QDate, first);
        f->app.settings.diasEntrega = days;
        at(today, QTime(9, 0));
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), first);
    }

    // From Saturday 14 March the general Tuesday is the 17th and the address's Thursday the 19th.
    // The later 19th is expected for address 7, so its own routes replace the general ones and are
    // not merged with them.
    void routesOfTheAddressBeforeTheGeneralOnes_data()
    {
        QTest::addColumn<QString>("street");
        QTest::addColumn<QDate>("first");
        QTest::newRow("the address's Thursday") << "Calle Mayor 1" << QDate(2026, 3, 19);
        QTest::newRow("another address gets the general Tuesday") << "Plaza 3" << QDate(2026, 3, 17);
    }
    void routesOfTheAddressBeforeTheGeneralOnes()
    {
        QFETCH(QString, street);
        QFETCH(QDate, first);
        addAddress(7, QStringLiteral("Calle Mayor 1"));
        addRoute(0, QStringLiteral("Martes"));
        addRoute(7, QStringLiteral("Jueves"));
        // Just the street is set, so the address code has to be found through the stored address
        // row.
        f->data.cartHeader.dom_entrega = street;
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), first);
    }

    // The street matches both addresses, so the code in the header must decide: 8 gives Wednesday
    // 18 March, where 7 would give Thursday 19.
    void twoAddressesOnOneStreetKeepTheirOwnRoutes()
    {
        addAddress(7, QStringLiteral("Calle Mayor 1"));
        addAddress(8, QStringLiteral("Calle Mayor 1"));
        addRoute(7, QStringLiteral("Jueves"));
        addRoute(8, QStringLiteral("Miercoles"));
        f->data.cartHeader.dom_entrega = QStringLiteral("Calle Mayor 1");
        f->data.cartHeader.codigo_entrega = 8;
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), QDate(2026, 3, 18));
    }

    // With routes on and no route stored no day ever fits, so the search needs an end: from 2026
    // it stops at 1 January 2028.
    void noRouteAtAllEndsOnNewYearOfTheYearAfterNext()
    {
        f->data.hasWeeklyRoutes = true;
        QCOMPARE(DeliveryDates::firstDeliveryDate(f->context), QDate(2028, 1, 1));
    }

    // Without routes the first day is Saturday 14 March, with the Tuesday route it is the 17th. A
    // stored date is kept if it is not before that day and, with routes, falls on a route day:
    // Tuesday 24 stays, Wednesday 25 does not.
    void storedDate_data()
    {
        QTest::addColumn<bool>("routes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("kept");
        QTest::newRow("none stored") << false << "" << QDate(2026, 3, 14);
        QTest::newRow("a later date stays") << false << "20260320" << QDate(2026, 3, 20);
        QTest::newRow("an earlier date gives way") << false << "20260313" << QDate(2026, 3, 14);
        QTest::newRow("not a date") << false << "2026-3-2" << QDate(2026, 3, 14);
        QTest::newRow("with routes, a later route day stays") << true << "20260324" << QDate(2026, 3, 24);
        QTest::newRow("with routes, a day off the route gives way") << true << "20260325" << QDate(2026, 3, 17);
    }
    void storedDate()
    {
        QFETCH(bool, routes);
        QFETCH(QString, stored);
        QFETCH(QDate, kept);
        if (routes)
            addRoute(0, QStringLiteral("Martes"));
        f->data.cartHeader.fecha_envio = stored;
        const QDate first = DeliveryDates::firstDeliveryDate(f->context);
        QCOMPARE(DeliveryDates::settledDate(f->context, first), kept);
    }
};

QTEST_MAIN(TestDeliveryDates)
#include "tst_delivery_dates.moc"
