/*
 * Runs the coupon and promotion readers against tables filled through the fixture and checks the
 * records they leave in data(). A test inserts its rows, calls readCoupons or readPromotionHeaders
 * on f().app, then compares the resulting lists. Usage replies go through
 * QueryReplies::couponUsage into applyCouponUsage, and only after a read, because they update
 * coupons already in memory. Qt Test calls init and cleanup around each test function and each
 * data row, so a test relies only on rows it inserted itself.
 */
#include "data/readers_coupons.h"

#include "reader_test_support.h"

#include <QtTest>

#include <optional>

using namespace ReaderTestSupport;

// QObject has to stay the first base class, since moc requires it there.
class TestReadersCoupons
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    QStringList m_usageRequests;

    // Not a slot, so Qt Test does not run it as a test. VIS goes in before HID, and the tests
    // expect them at coupons.first() and coupons.last(). A failing QVERIFY returns from this
    // helper only: the test is marked failed, but its caller carries on.
    void insertCoupons()
    {
        QVERIFY(f().insert(QStringLiteral("CUPONES"),
                           {{"Codigo", "VIS"},
                            {"Visibilidad", 1},
                            {"NumeroUsos", 5},
                            {"NumeroUsosGlobal", 100},
                            {"Descripcion", "Line one<br>Line two"},
                            {"DescripcionCondiciones", null()}}));
        QVERIFY(f().insert(QStringLiteral("CUPONES"), {{"Codigo", "HID"}, {"Visibilidad", 0}, {"NumeroUsos", 1}}));
    }

private Q_SLOTS:
    void init()
    {
        // One object serves all tests of the run, so requests recorded by one would still be here
        // for the next.
        m_usageRequests.clear();
        QVERIFY(startFixture());
    }
    void cleanup() { endFixture(); }

    void couponsWithTheirDetails()
    {
        insertCoupons();
        // "XX" is a kind that must land in neither list. Objetivo is expected to take OP and OF,
        // Regalo RP and RDPR, each in the order inserted here.
        for (const char *kind : {"OP", "RP", "XX", "OF", "RDPR"})
            QVERIFY(f().insert(QStringLiteral("CUPONES_DETALLE"),
                               {{"CodigoCupon", "VIS"}, {"Tipo", kind}, {"Codigo", kind}}));
        // A detail of a coupon code missing from CUPONES. If details were not matched by
        // CodigoCupon, this second "OP" would show up in VIS's Objetivo.
        QVERIFY(
            f().insert(QStringLiteral("CUPONES_DETALLE"), {{"CodigoCupon", "OTHER"}, {"Tipo", "OP"}, {"Codigo", "Z"}}));
        readCoupons(f().app, data());

        QCOMPARE(data().coupons.size(), 2);
        QCOMPARE(data().visibleCoupons.size(), 1);
        const CouponPtr &visible = data().coupons.first();
        QCOMPARE(data().visibleCoupons.first().get(), visible.get()); // the same record, not a copy
        // The "<br>" stored in the table has to arrive as a CR LF pair.
        QCOMPARE(visible->Descripcion, QStringLiteral("Line one\r\nLine two"));
        QCOMPARE(visible->DescripcionCondiciones, QString());
        QStringList objective, reward;
        for (const CouponDetail &detail : visible->Objetivo)
            objective.append(detail.Tipo);
        for (const CouponDetail &detail : visible->Regalo)
            reward.append(detail.Tipo);
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into further macro arguments.
        QCOMPARE(objective, (QStringList{"OP", "OF"}));
        QCOMPARE(reward, (QStringList{"RP", "RDPR"}));
        // Empty after a read, as only a usage reply fills the count; that differs from a count of
        // 0.
        QVERIFY(!visible->countUsos.has_value());
    }

    void readingAsksForTheUsageOfEveryCoupon()
    {
        insertCoupons();
        readCoupons(f().app, data()); // no hook: the package's counts stand
        QCOMPARE(data().coupons.first()->NumeroUsos, 5);

        data().hooks.requestCouponUsage = [this](const QString &code) { m_usageRequests.append(code); };
        readCoupons(f().app, data());
        // One "%" covers the whole read. Two coupons were loaded, so a request per coupon would
        // have given two entries.
        QCOMPARE(m_usageRequests, QStringList{QStringLiteral("%")});
    }

    void usageRepliesReachBothLists()
    {
        insertCoupons();
        readCoupons(f().app, data());
        // "@@" separates the records, ";" the fields and "#" a name from its value.
        applyCouponUsage(data(),
                         QueryReplies::couponUsage(QStringLiteral(
                             "codigo#VIS;numeroUsos#7;numeroUsosGlobal#70;countUsos#2;countUsosGlobal#20@@"
                             "codigo#HID;numeroUsos#3;numeroUsosGlobal#30;countUsos#1;countUsosGlobal#15;x")));
        // Checked through visibleCoupons here and through coupons below: both lists share the
        // record, so one update must show in both.
        const CouponPtr &visible = data().visibleCoupons.first();
        QCOMPARE(visible->NumeroUsos, 7);
        QCOMPARE(visible->NumeroUsosGlobal, 70);
        QCOMPARE(visible->countUsos, std::optional<qint64>(2));
        QCOMPARE(data().coupons.first()->countUsosGlobal, std::optional<qint64>(20));
        // The last field runs to the end of its record: "15;x" reads as no number.
        QCOMPARE(data().coupons.last()->NumeroUsos, 3);
        QCOMPARE(data().coupons.last()->countUsosGlobal, std::optional<qint64>(0));
    }

    void usageRepliesThatChangeNothing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty line") << QString();
        QTest::newRow("unknown coupon") << QStringLiteral(
            "codigo#NOPE;numeroUsos#9;numeroUsosGlobal#9;countUsos#9;countUsosGlobal#9");
        QTest::newRow("no code") << QStringLiteral("numeroUsos#9;numeroUsosGlobal#9;countUsos#9;countUsosGlobal#9");
    }
    void usageRepliesThatChangeNothing()
    {
        QFETCH(QString, line);
        insertCoupons();
        readCoupons(f().app, data());
        applyCouponUsage(data(), QueryReplies::couponUsage(line));
        // Still the 5 from insertCoupons; a reply applied by mistake would leave 9.
        QCOMPARE(data().coupons.first()->NumeroUsos, 5);
        QVERIFY(!data().coupons.first()->countUsos.has_value());
    }

    void readingAgainForgetsAnEarlierPackage()
    {
        insertCoupons();
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P1"}, {"BLOQUEADA", 0}}));
        readCoupons(f().app, data());
        readPromotionHeaders(f().app, data());
        QVERIFY(f().run(QStringLiteral("DELETE FROM CUPONES WHERE Codigo = 'HID'")));
        QVERIFY(f().run(QStringLiteral("DELETE FROM CAPPROMOCIONES")));
        // The second read has to replace the lists. Appending would leave 2 + 1 = 3 coupons and
        // the deleted promotion.
        readCoupons(f().app, data());
        readPromotionHeaders(f().app, data());
        QCOMPARE(data().coupons.size(), 1);
        QVERIFY(data().promotionHeaders.isEmpty());
    }

    void promotionHeaders()
    {
        // The rows go in as P3, P2, P1 but are expected back as P1, P3, so the result must not
        // depend on insertion order.
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"),
                           {{"CODIGO", "P3"}, {"BLOQUEADA", 0}, {"FECHA_FINAL", "20000101"}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P2"}, {"BLOQUEADA", 1}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"),
                           {{"CODIGO", "P1"},
                            {"BLOQUEADA", 0},
                            {"DESCRIPCION", "Summer"},
                            {"CODIC_CLIENT", "C1"},
                            {"FECHA_INICIO", "20240101"}}));
        readPromotionHeaders(f().app, data());
        QCOMPARE(data().promotionHeaders.size(), 2); // the blocked one never; the expired one does
        QCOMPARE(data().promotionHeaders.at(0).CODIGO, QStringLiteral("P1"));
        QCOMPARE(data().promotionHeaders.at(0).DESCRIPCION, QStringLiteral("Summer"));
        QCOMPARE(data().promotionHeaders.at(0).FECHA_INICIO, QStringLiteral("20240101"));
        QCOMPARE(data().promotionHeaders.at(1).CODIGO, QStringLiteral("P3"));
    }
};

// Generates a main() with a QCoreApplication, so no display is needed. The .moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestReadersCoupons)
#include "tst_readers_coupons.moc"
