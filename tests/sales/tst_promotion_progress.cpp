// ctest-label: unit
// The promotion line's rule: the multiplier, the target shown and whether the step is met, for
// each kind of line, and a target of 0 that never divides.
#include "sales/promotion_progress.h"

#include <QtTest>

using PromotionCandidates::Step;
using PromotionProgress::State;

// Each check is a pair: the slot ending in _data fills a table, and QTest runs the slot of the
// same name once per row. The products rows start from a fresh state, while the gifts rows start
// from a hand-built one whose multiplier is already 2.
class TestPromotionProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The kind column holds the raw number given to evaluate(). Rows 0, 1 and 2 are the known
    // kinds and 7 stands for one that is not known, which must leave the starting state as it was.
    void products_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("sum");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<double>("shownTarget");
        QTest::addColumn<bool>("met");
        QTest::newRow("simple below the target drops the multiplier to 0") << 0 << 10.0 << 2.0 << 0.0 << 10.0 << false;
        QTest::newRow("simple at the target") << 0 << 10.0 << 10.0 << 1.0 << 10.0 << true;
        // Kind 0 does not scale: 25 of 10 would be 2.5 times the target, yet the multiplier stays
        // 1 and the target shown stays 10.
        QTest::newRow("simple past the target keeps one gift") << 0 << 10.0 << 25.0 << 1.0 << 10.0 << true;
        // 15 / 10 = 1.5 rounds up to 2, so the target shown becomes 2 x 10 = 20. The step already
        // counts as met at 15, because the original target of 10 is reached.
        QTest::newRow("multiple 15 of 10 rounds the multiplier up") << 1 << 10.0 << 15.0 << 2.0 << 20.0 << true;
        QTest::newRow("multiple below the target") << 1 << 10.0 << 4.0 << 1.0 << 10.0 << false;
        QTest::newRow("multiple with nothing chosen keeps 1") << 1 << 10.0 << 0.0 << 1.0 << 10.0 << false;
        // The numbers are those of the kind 1 row, with the same multiplier and shown target, but
        // 15 is no whole multiple of 10 and so the step is not met.
        QTest::newRow("only multiple 15 of 10 is not a multiple") << 2 << 10.0 << 15.0 << 2.0 << 20.0 << false;
        QTest::newRow("only multiple 20 of 10") << 2 << 10.0 << 20.0 << 2.0 << 20.0 << true;
        QTest::newRow("only multiple of decimal steps") << 2 << 0.3 << 0.6 << 2.0 << 0.6 << true;
        QTest::newRow("an unknown kind changes nothing") << 7 << 10.0 << 30.0 << 1.0 << 10.0 << false;
        QTest::newRow("a target of 0 changes nothing") << 1 << 0.0 << 5.0 << 1.0 << 0.0 << false;
    }
    void products()
    {
        QFETCH(int, kind);
        QFETCH(double, target);
        QFETCH(double, sum);
        // Multiplier 1 and not met are the starting values, which the rows that change nothing
        // expect to get back.
        const State after = PromotionProgress::evaluate({target, target, 1, false}, kind, Step::Products, sum);
        QTEST(after.multiplier, "multiplier");
        QFETCH(double, shownTarget);
        // The tolerance is absolute, so it allows for rounding in a product such as 2 x 0.3 and
        // also works for the row that expects 0.
        QVERIFY(qAbs(after.shownTarget - shownTarget) < 1e-9);
        QTEST(after.met, "met");
    }

    void gifts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("sum");
        QTest::addColumn<bool>("met");
        QTest::addColumn<double>("limit");
        // A line that asks for 1 gift, after a products step that doubled it.
        QTest::newRow("simple takes the unmultiplied target") << 0 << 1.0 << true << 1.0;
        QTest::newRow("multiple asks for the doubled gifts") << 1 << 2.0 << true << 2.0;
        // One gift is chosen where 1 x 2 = 2 are asked for, so the step is open. The kind 0 row is
        // met with the same sum, because it compares with the undoubled 1.
        QTest::newRow("multiple with one of two gifts") << 1 << 1.0 << false << 2.0;
        QTest::newRow("only multiple asks for the doubled gifts") << 2 << 2.0 << true << 2.0;
    }
    void gifts()
    {
        QFETCH(int, kind);
        QFETCH(double, sum);
        const State before{1, 2, 2, false};
        const State after = PromotionProgress::evaluate(before, kind, Step::Gifts, sum);
        QTEST(after.met, "met");
        // The gifts step has to hand on the multiplier it was given. If it worked out a new one
        // from the gift sum, the doubling earned in the products step would be lost.
        QCOMPARE(after.multiplier, 2.0);
        // The limit is dereferenced without a check, so a new row needs a kind that has a gift
        // limit.
        QTEST(*PromotionProgress::giftLimit(after, kind), "limit");
    }

    void fillNeverDividesByZero_data()
    {
        QTest::addColumn<double>("sum");
        QTest::addColumn<double>("shownTarget");
        QTest::addColumn<double>("share");
        QTest::newRow("three quarters") << 15.0 << 20.0 << 0.75;
        QTest::newRow("past the target is full") << 30.0 << 20.0 << 1.0;
        QTest::newRow("a target of 0 fills nothing") << 5.0 << 0.0 << 0.0;
    }
    void fillNeverDividesByZero()
    {
        QFETCH(double, sum);
        QFETCH(double, shownTarget);
        QTEST(PromotionProgress::filledShare(sum, shownTarget), "share");
    }
};

// The rule is plain arithmetic, so no application object is created. The class is declared in a
// .cpp, which is why moc's output is included after it.
QTEST_APPLESS_MAIN(TestPromotionProgress)
#include "tst_promotion_progress.moc"
