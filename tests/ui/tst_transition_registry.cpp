/*
 * Runs animations through the transition registry on a hand-driven engine clock and checks when
 * they end, what pausing and cancelling leave behind, and how record ids are given out. The
 * registry keeps a record for each animation added and works on the engine's transitions and
 * clock. Since time passes only through advance, the checks can stand one millisecond before an
 * end and exactly on it. Each test makes its own registry, which is gone before cleanup drops the
 * engine.
 */
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"
#include "ui/transition_registry.h"

#include <QtTest>

#include <memory>

namespace {

// An axis given as nullopt is left out of the animation, so one call can move x and another y on
// the same object.
TransitionParams moving(std::optional<double> x, std::optional<double> y, int time)
{
    TransitionParams params;
    params.x = x;
    params.y = y;
    params.time = time;
    return params;
}

} // namespace

class TestTransitionRegistry : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> engine;
    // Created with the stage root as its parent and never deleted here. The pointer must not be
    // used once cleanup has reset the engine.
    RectObject *box = nullptr;

    std::unique_ptr<TransitionRegistry> makeRegistry()
    {
        return std::make_unique<TransitionRegistry>(engine->transitions(), engine->clock());
    }

private slots:
    void init()
    {
        engine = std::make_unique<TestEngine>();
        box = new RectObject(&engine->stage().root(), QSizeF(10, 10));
        box->setPos(0, 0);
    }
    void cleanup() { engine.reset(); }

    void animationEndingByItselfLeavesAfterItsCallback()
    {
        auto registry = makeRegistry();
        int goingOnInCallback = -1;
        TransitionParams params;
        params.x = 100;
        params.time = 400;
        // The callback counts the records while it runs. It must still see 1, its own, because the
        // record is removed only after the callback returns.
        params.onComplete = [&](DisplayObject *) { goingOnInCallback = registry->goingOn(); };
        const auto id = registry->add(box, params);
        QCOMPARE(id, TransitionRegistry::RecordId(1));
        QCOMPARE(registry->goingOn(), 1);
        // Stops at 399 of 400, so the next single millisecond is the one that ends the animation.
        engine->advance(399);
        QCOMPARE(registry->goingOn(), 1);
        engine->advance(1);
        QCOMPARE(goingOnInCallback, 1);
        QCOMPARE(registry->goingOn(), 0);
        QCOMPARE(box->x(), 100.0);
    }

    // Each row: the animation's time and delay, then pairs of (ms it runs, ms it stays paused);
    // the time left after each resume must shrink by the running only.
    void resumeRunsOnlyTheTimeLeft_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<QList<int>>("pauses");
        QTest::addColumn<QList<int>>("timeLeft");

        QTest::newRow("one pause") << 1000 << 0 << QList<int>{300} << QList<int>{5000} << QList<int>{700};
        // 1000 less the 300 run leaves 700, and less the next 200 leaves 500; the 6000 spent
        // paused do not count.
        QTest::newRow("two pauses never count the pauses")
            << 1000 << 0 << QList<int>{300, 200} << QList<int>{5000, 1000} << QList<int>{700, 500};
        QTest::newRow("paused at once") << 600 << 0 << QList<int>{0} << QList<int>{900} << QList<int>{600};
        // 150 of the 200 delay have passed, so no animation time is used up: 1000 remain, preceded
        // by 50 of delay, and the end comes 1050 after the resume.
        QTest::newRow("paused inside its delay keeps the rest of the delay")
            << 1000 << 200 << QList<int>{150} << QList<int>{400} << QList<int>{1000};
        // Of the 500 run, 200 were delay and 300 were movement, which leaves 700.
        QTest::newRow("paused after its delay") << 1000 << 200 << QList<int>{500} << QList<int>{400} << QList<int>{700};
    }
    void resumeRunsOnlyTheTimeLeft()
    {
        QFETCH(int, time);
        QFETCH(int, delay);
        QFETCH(QList<int>, runs);
        QFETCH(QList<int>, pauses);
        QFETCH(QList<int>, timeLeft);

        auto registry = makeRegistry();
        int completions = 0;
        TransitionParams params;
        params.x = 1000;
        params.time = time;
        params.delay = delay;
        params.onComplete = [&](DisplayObject *) { ++completions; };
        const auto id = registry->add(box, params);
        qint64 ranInAll = 0;
        for (int step = 0; step < runs.size(); ++step) {
            engine->advance(runs[step]);
            ranInAll += runs[step];
            QVERIFY(registry->pauseAll());
            const double standing = box->x();
            engine->advance(pauses[step]);
            QCOMPARE(box->x(), standing); // nothing moves while paused
            QVERIFY(registry->resumeAll());
            // A resume rewrites the record: its time becomes what is left and its start becomes
            // now. The next pause is measured from these values, so an old start time would count
            // the same stretch twice.
            QCOMPARE(registry->record(id)->params.time, timeLeft[step]);
            QCOMPARE(registry->record(id)->timeStarted, engine->clock().now());
        }
        // For the two-pause row this is 1000 + 0 - 500 = 500. The end must fall exactly there,
        // neither early nor late.
        const qint64 rest = qint64(time) + delay - ranInAll;
        engine->advance(rest - 1);
        QCOMPARE(completions, 0);
        engine->advance(1);
        QCOMPARE(completions, 1);
        QCOMPARE(box->x(), 1000.0);
        QCOMPARE(registry->goingOn(), 0);
    }

    // Each call answers true only when it changes the state. pausedSince holds the clock time of
    // the pause and goes back to 0 on resume.
    void pauseAndResumeAnswerFalseOutOfTurn()
    {
        auto registry = makeRegistry();
        QVERIFY(!registry->resumeAll());
        registry->add(box, moving(50, std::nullopt, 300));
        QVERIFY(registry->pauseAll());
        QVERIFY(!registry->pauseAll());
        QCOMPARE(registry->pausedSince(), engine->clock().now());
        QVERIFY(registry->resumeAll());
        QVERIFY(!registry->resumeAll());
        QCOMPARE(registry->pausedSince(), qint64(0));
    }

    void cancelAllForgetsAndStartsIdsAgain()
    {
        auto registry = makeRegistry();
        QVERIFY(!registry->cancelAll());
        registry->add(box, moving(50, std::nullopt, 300));
        registry->add(box, moving(std::nullopt, 50, 300));
        // Two records took ids 1 and 2, so 3 is next. After cancelAll the count restarts at 1,
        // which means an id kept from before may then name a different animation.
        QCOMPARE(registry->nextId(), TransitionRegistry::RecordId(3));
        engine->advance(100);
        QVERIFY(registry->cancelAll());
        QCOMPARE(registry->goingOn(), 0);
        // Cancelling leaves the box where it stood at 100 of 300; it neither jumps to the target
        // nor returns to the start.
        const double stopped = box->x();
        engine->advance(1000);
        QCOMPARE(box->x(), stopped);
        QCOMPARE(registry->add(box, moving(0, std::nullopt, 100)), TransitionRegistry::RecordId(1));
    }

    void cancelAllWhilePaused()
    {
        auto registry = makeRegistry();
        registry->add(box, moving(100, std::nullopt, 400));
        engine->advance(100);
        registry->pauseAll();

        // Keeping the records while paused only ends the pause: they stand stopped.
        QVERIFY(registry->cancelAll(TransitionRegistry::Records::Keep));
        QVERIFY(!registry->isPaused());
        QCOMPARE(registry->goingOn(), 1);
        QVERIFY(!registry->resumeAll());

        // The kept record can be paused again, which sets up the forced cancel: that one ends the
        // pause and drops the record too.
        registry->pauseAll();
        QVERIFY(registry->cancelAll(TransitionRegistry::Records::Forget, TransitionRegistry::Pause::Force));
        QVERIFY(!registry->isPaused());
        QCOMPARE(registry->goingOn(), 0);
    }

    void cancellingOneRecordStopsOnlyIt()
    {
        auto registry = makeRegistry();
        auto *other = new RectObject(&engine->stage().root(), QSizeF(10, 10));
        const auto first = registry->add(box, moving(100, std::nullopt, 200));
        registry->add(other, moving(100, std::nullopt, 200));
        // Cancelled before any time has passed, so the box stays at 0 while the other object runs
        // its full 200 and its record leaves by itself.
        registry->cancel(first);
        engine->advance(200);
        QCOMPARE(box->x(), 0.0);
        QCOMPARE(other->x(), 100.0);
        QCOMPARE(registry->goingOn(), 0);
    }

    void registryGoneStopsItsAnimations()
    {
        auto registry = makeRegistry();
        bool completed = false;
        TransitionParams params;
        params.x = 100;
        params.time = 200;
        params.onComplete = [&](DisplayObject *) { completed = true; };
        registry->add(box, params);
        // Destroyed before the animation has moved at all. The engine and the box live on, so only
        // the registry's own clean-up can keep the callback from running within the 500 that
        // follow.
        registry.reset();
        engine->advance(500);
        QVERIFY(!completed);
    }
};

QTEST_MAIN(TestTransitionRegistry)
#include "tst_transition_registry.moc"
