/*
 * Checks how far a cart meets a coupon's objective and how the applied coupon is found. A cart
 * line marked with a coupon's code names the applied coupon, and its record is then looked up in
 * the coupon list. status() is handed the record directly, while articleCounts() goes by way of
 * the cart, so it needs both a marked line and a record with the same code. insertObjectiveRows()
 * writes the matching cart lines into the coupon's working rows. Tests start on a fresh fixture
 * with the usual articles and an empty cart.
 */
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"

#include "coupon_test_support.h"

#include <QtTest>

#include <optional>

using namespace CouponTestSupport;

// The cart the objectives are measured on (no early-payment or commercial discount):
//   A1 10 x 2, own dto 10, family F1, supplier P1: Importe 18
//   A2  5 x 4,             family F2, supplier P2: Importe 20
//   A3  8 x 1,             family F1, supplier P2: Importe 8
//   A2  x 3 as gifts of the coupon CUP ("R"): Importe 0
class TestCouponObjectives : public QObject
{
    Q_OBJECT

private:
    std::optional<CouponFixture> f;

    // Not called from init(), because some cases need an empty cart or lines of their own. The
    // last line also marks CUP as the applied coupon.
    void fillCart()
    {
        f->line(QStringLiteral("A1"), 2);
        f->line(QStringLiteral("A2"), 4);
        f->line(QStringLiteral("A3"), 1);
        f->line(QStringLiteral("A2"), 3, QStringLiteral("R"), QStringLiteral("CUP"));
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->usualArticles();
    }
    void cleanup() { f.reset(); }

    void statusByKind_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("target");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<double>("current");
        QTest::addColumn<bool>("met");
        // Kind 1-1 adds the pieces of all lines, gifts included: 2 + 4 + 1 + 3 = 10, and reaching
        // the target exactly is enough.
        QTest::newRow("1-1 counts gifts, met") << true << "1-1" << 10.0 << QStringList() << 10.0 << true;
        QTest::newRow("1-1 one short") << true << "1-1" << 11.0 << QStringList() << 10.0 << false;
        // A2 stands on two lines, but the 3 gift pieces are left out, so 4 falls short of 5.
        QTest::newRow("1-2 leaves gifts out") << true << "1-2" << 5.0 << QStringList{"OP:A2"} << 4.0 << false;
        QTest::newRow("1-2 several articles") << true << "1-2" << 3.0 << QStringList{"OP:A1", "OP:A3"} << 3.0 << true;
        // Each OP row adds its article's 2 pieces, so listing A1 twice makes 4; the list is not
        // reduced to distinct articles.
        QTest::newRow("1-2 twice listed counts twice")
            << true << "1-2" << 4.0 << QStringList{"OP:A1", "OP:A1"} << 4.0 << true;
        QTest::newRow("1-3 family") << true << "1-3" << 3.0 << QStringList{"OF:F1"} << 3.0 << true;
        QTest::newRow("1-4 supplier, gifts out") << true << "1-4" << 6.0 << QStringList{"OPR:P2"} << 5.0 << false;
        // Neither an OF nor an RDP row feeds kind 1-2, even with the code of an article in the
        // cart, so the count stays 0.
        QTest::newRow("1-2 rows of another kind")
            << true << "1-2" << 1.0 << QStringList{"OF:A1", "RDP:A1"} << 0.0 << false;
        // 18 + 20 + 8 = 46, a cent short of 46.01. The 1000 put in cartHeader.total would meet
        // this target, so a status that relied on the header would fail here.
        QTest::newRow("2 order total, short") << true << "2" << 46.01 << QStringList() << 46.0 << false;
        QTest::newRow("2 order total, met") << true << "2" << 46.0 << QStringList() << 46.0 << true;
        // Having a purchase is what matters, so 999 does not hold it back. The count still reports
        // the non-gift pieces: 2 + 4 + 1 = 7.
        QTest::newRow("3 whatever the target") << true << "3" << 999.0 << QStringList() << 7.0 << true;
        // An unknown kind is never met: 0 against a target of 0 would otherwise pass.
        QTest::newRow("unknown kind") << true << "9" << 0.0 << QStringList() << 0.0 << false;
        // An empty target counts 0: met even by an empty cart, except "any purchase".
        QTest::newRow("empty cart 1-1") << false << "1-1" << 0.0 << QStringList() << 0.0 << true;
        QTest::newRow("empty cart 1-2") << false << "1-2" << 0.0 << QStringList{"OP:A1"} << 0.0 << true;
        QTest::newRow("empty cart 1-3") << false << "1-3" << 0.0 << QStringList{"OF:F1"} << 0.0 << true;
        QTest::newRow("empty cart 1-4") << false << "1-4" << 0.0 << QStringList{"OPR:P1"} << 0.0 << true;
        QTest::newRow("empty cart 2") << false << "2" << 0.0 << QStringList() << 0.0 << true;
        QTest::newRow("empty cart 3") << false << "3" << 0.0 << QStringList() << 0.0 << false;
    }
    void statusByKind()
    {
        QFETCH(bool, filled);
        QFETCH(QString, kind);
        QFETCH(double, target);
        QFETCH(QStringList, details);
        QFETCH(double, current);
        QFETCH(bool, met);
        if (filled)
            fillCart();
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), kind, target, QStringLiteral("6"), 0, details);
        // The totals are measured afresh, whatever cartHeader held.
        f->data.cartHeader.total = 1000;

        const ObjectiveStatus status = CouponObjectives::status(f->context, *coupon);

        QCOMPARE(status.estado, met);
        PELLAMO_COMPARE_AMOUNT(status.countObjetivosOK, current);
        PELLAMO_COMPARE_AMOUNT(status.valorObjetivo, target);
        QVERIFY(status.quedanUsos);
    }

    // Only non-gift lines with a quantity count as a purchase.
    void giftsAloneAreNoPurchase()
    {
        f->line(QStringLiteral("A2"), 3, QStringLiteral("R"), QStringLiteral("CUP"));
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);
        QVERIFY(!CouponObjectives::status(f->context, *coupon).estado);
    }

    void usesLeft_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<std::optional<qint64>>("used");
        QTest::addColumn<qint64>("globalLimit");
        QTest::addColumn<std::optional<qint64>>("globalUsed");
        QTest::addColumn<bool>("left");
        const std::optional<qint64> none;
        // A limit of 0 means unlimited: 50 and 80 uses do not block.
        QTest::newRow("no limits") << qint64(0) << std::optional<qint64>(50) << qint64(0) << std::optional<qint64>(80)
                                   << true;
        QTest::newRow("all used") << qint64(3) << std::optional<qint64>(3) << qint64(0) << none << false;
        // Both limits must leave room: 2 of 3 and 9 of 10 pass, while the next row fails on 10 of
        // 10 globally although just 1 of 3 own uses is taken.
        QTest::newRow("one left") << qint64(3) << std::optional<qint64>(2) << qint64(10) << std::optional<qint64>(9)
                                  << true;
        QTest::newRow("global used up") << qint64(3) << std::optional<qint64>(1) << qint64(10)
                                        << std::optional<qint64>(10) << false;
        // A count without a value does not block, even with a limit of 1; it must not be read as
        // used up.
        QTest::newRow("counts not known yet") << qint64(1) << none << qint64(1) << none << true;
    }
    void usesLeft()
    {
        QFETCH(qint64, limit);
        QFETCH(std::optional<qint64>, used);
        QFETCH(qint64, globalLimit);
        QFETCH(std::optional<qint64>, globalUsed);
        QFETCH(bool, left);
        Coupon coupon;
        coupon.NumeroUsos = limit;
        coupon.countUsos = used;
        coupon.NumeroUsosGlobal = globalLimit;
        coupon.countUsosGlobal = globalUsed;
        QCOMPARE(CouponObjectives::hasUsesLeft(coupon), left);
    }

    void articleCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("article");
        QTest::addColumn<bool>("counts");
        QTest::newRow("1-1 any article") << "1-1" << QStringList() << "NOTINCART" << true;
        QTest::newRow("1-2 listed and in the cart") << "1-2" << QStringList{"OP:A1"} << "A1" << true;
        // Being listed is not enough: the sole A2 line is a gift, and gifts do not add to this
        // kind's objective.
        QTest::newRow("1-2 listed, only as a gift") << "1-2" << QStringList{"OP:A2"} << "A2" << false;
        QTest::newRow("1-2 not listed") << "1-2" << QStringList{"OP:A1"} << "A3" << false;
        QTest::newRow("1-3 by family") << "1-3" << QStringList{"OF:F1"} << "A3" << true;
        QTest::newRow("1-4 by supplier") << "1-4" << QStringList{"OPR:P1"} << "A1" << true;
        QTest::newRow("2 never") << "2" << QStringList() << "A1" << false;
        QTest::newRow("3 never") << "3" << QStringList() << "A1" << false;
    }
    void articleCounts()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, details);
        QFETCH(QString, article);
        QFETCH(bool, counts);
        f->line(QStringLiteral("A1"), 2);
        f->line(QStringLiteral("A3"), 1);
        // Does two jobs: it is the gift-only case for A2, and its code makes CUP the applied
        // coupon, without which every answer would be false.
        f->line(QStringLiteral("A2"), 3, QStringLiteral("R"), QStringLiteral("CUP"));
        f->coupon(QStringLiteral("CUP"), kind, 1, QStringLiteral("1"), 1, details);
        QCOMPARE(CouponObjectives::articleCounts(f->context, article), counts);
    }

    // Without an applied coupon, or once its record has gone, nothing counts.
    void nothingCountsWithoutAnAppliedRecord()
    {
        fillCart();
        // The cart's gift line names CUP, but no record exists yet. The record of OTHER does not
        // help; the answer turns true once CUP itself is there.
        QVERIFY(!CouponObjectives::articleCounts(f->context, QStringLiteral("A1")));
        f->coupon(QStringLiteral("OTHER"), QStringLiteral("1-1"), 1, QStringLiteral("1"), 1);
        QVERIFY(!CouponObjectives::articleCounts(f->context, QStringLiteral("A1")));
        f->coupon(QStringLiteral("CUP"), QStringLiteral("1-1"), 1, QStringLiteral("1"), 1);
        QVERIFY(CouponObjectives::articleCounts(f->context, QStringLiteral("A1")));
    }

    // The "O" rows follow the cart, largest quantity first; "R" rows and other coupons' rows stay.
    void objectiveRowsAreRewrittenFromTheCart()
    {
        fillCart();
        // A second A3 line shows that rows are written per cart line and not summed by article.
        f->line(QStringLiteral("A3"), 5);
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("OLD"), 9, QStringLiteral("O"));
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("A2"), 3, QStringLiteral("R"));
        f->workingRow(QStringLiteral("OTHER"), QStringLiteral("A1"), 1, QStringLiteral("O"));
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("1-3"), 1, QStringLiteral("1"), 1,
                                           {QStringLiteral("OF:F1")});

        CouponObjectives::insertObjectiveRows(f->context, *coupon);

        // The two kept rows come first, then the F1 lines by quantity: A3 with 5, A1 with 2, A3
        // with 1. A2 belongs to F2 and gets no O row.
        QCOMPARE(f->workingRows(),
                 (QStringList{"CUP:A2:R:3", "OTHER:A1:O:1", "CUP:A3:O:5", "CUP:A1:O:2", "CUP:A3:O:1"}));
        f->verifyCartInStep();
    }

    void objectiveRowsOnlyForListedKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("rows");
        // Old O rows are cleared even if nothing replaces them; the R row stays.
        QTest::newRow("no matching line") << "1-2" << QStringList{"OP:ZZ"} << QStringList{"CUP:OLD:R:1"};
        // Kinds 1-1 and 2 list no articles here, and even the stale O row is left alone.
        QTest::newRow("1-1 leaves the rows") << "1-1" << QStringList() << QStringList{"CUP:OLD:O:9", "CUP:OLD:R:1"};
        QTest::newRow("2 leaves the rows") << "2" << QStringList() << QStringList{"CUP:OLD:O:9", "CUP:OLD:R:1"};
    }
    void objectiveRowsOnlyForListedKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, details);
        QFETCH(QStringList, rows);
        fillCart();
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("OLD"), 9, QStringLiteral("O"));
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("OLD"), 1, QStringLiteral("R"));
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), kind, 1, QStringLiteral("1"), 1, details);
        CouponObjectives::insertObjectiveRows(f->context, *coupon);
        QCOMPARE(f->workingRows(), rows);
    }

    void lookupsByCodeAndPosition()
    {
        const CouponPtr hidden = f->coupon(QStringLiteral("Hidden"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);
        const CouponPtr shown = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);
        shown->Visibilidad = true;
        f->data.visibleCoupons = {shown};
        // Indexes start at 1 and follow the full coupon list, not visibleCoupons: CUP is the only
        // visible one and is still 2. Codes must match exactly, case and trailing space included.
        QCOMPARE(CouponRecords::indexByCode(f->data, QStringLiteral("Hidden")), std::optional<qsizetype>(1));
        QCOMPARE(CouponRecords::indexByCode(f->data, QStringLiteral("CUP")), std::optional<qsizetype>(2));
        QCOMPARE(CouponRecords::indexByCode(f->data, QStringLiteral("hidden")), std::optional<qsizetype>());
        QCOMPARE(CouponRecords::indexByCode(f->data, QStringLiteral("CUP ")), std::optional<qsizetype>());
        QCOMPARE(CouponRecords::indexByCode(f->data, QString()), std::optional<qsizetype>());
        QCOMPARE(CouponRecords::atIndex(f->data, 1), hidden);
        // Both ends are outside: 0 because counting starts at 1, and 3 because there are two
        // records. An absent index, as indexByCode() answers for an unknown code, also gives null,
        // so the two calls can be chained.
        QVERIFY(!CouponRecords::atIndex(f->data, 0));
        QVERIFY(!CouponRecords::atIndex(f->data, 3));
        QVERIFY(!CouponRecords::atIndex(f->data, std::nullopt));
    }

    // The cart table names the applied coupon, whatever appliedCoupon still holds.
    void theAppliedCodeComesFromTheCartTable()
    {
        f->data.appliedCoupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, QStringLiteral("2"), 10);
        // The record is held, yet no cart line carries its code, so no coupon counts as applied.
        QCOMPARE(CouponRecords::appliedCode(f->context), QString());
        QVERIFY(!CouponRecords::appliedRecord(f->context));
        f->line(QStringLiteral("A1"), 1);
        f->line(QStringLiteral("A3"), 1, QStringLiteral("RDP"), QStringLiteral("CUP"));
        // A line of a second coupon: the first marked line in the cart decides, so the code stays
        // CUP.
        f->line(QStringLiteral("A2"), 1, QStringLiteral("RDP"), QStringLiteral("LATER"));
        QCOMPARE(CouponRecords::appliedCode(f->context), QStringLiteral("CUP"));
        QCOMPARE(CouponRecords::appliedRecord(f->context), f->data.appliedCoupon);
        // The cart still names CUP and appliedCoupon still holds its record, but the lookup goes
        // through this list, so nothing is found.
        f->data.coupons.clear();
        QVERIFY(!CouponRecords::appliedRecord(f->context));
    }
};

QTEST_MAIN(TestCouponObjectives)
#include "tst_coupon_objectives.moc"
