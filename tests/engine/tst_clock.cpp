/*
 * Checks timers and transitions against a clock that moves only when the test calls advance(), so
 * instants can be compared exactly. init() starts each test with a new engine at time 0 and one
 * box on its root. A test schedules work, advances in chosen steps and looks at the fire times or
 * at the box. Callbacks run inside advance() with the clock at their own due instant, not at the
 * end of the step. One test uses the real clock instead and waits on the event loop.
 */
#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/stage.h"
#include "engine/core/timers.h"
#include "engine/core/transitions.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"

#include <QtTest>

#include <stdexcept>

// Timers and transitions on the virtual clock.
class TestClock : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    // Not owned here: the box is a child of the engine's root. init() sets it anew for each test,
    // and it must not be used once the engine is gone.
    RectObject *m_box = nullptr;

    Timers &timers() { return m_engine->timers(); }
    Transitions &transitions() { return m_engine->transitions(); }
    qint64 now() { return m_engine->clock().now(); }

private Q_SLOTS:
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        m_box = new RectObject(&m_engine->stage().root(), QSizeF(10, 10));
    }
    void cleanup() { m_engine.reset(); }

    void timersFireInTimeOrderAtTheirOwnInstant()
    {
        QList<QPair<QString, qint64>> fired;
        timers().performWithDelay(300, [&](const TimerEvent &) { fired.append({"late", now()}); });
        timers().performWithDelay(100, [&](const TimerEvent &) {
            fired.append({"early", now()});
            // Scheduled inside the window: still runs within this advance.
            timers().performWithDelay(50, [&](const TimerEvent &) { fired.append({"nested", now()}); });
        });
        m_engine->advance(99);
        QVERIFY(fired.isEmpty());
        m_engine->advance(1000);
        // The nested timer counts from the instant its parent fired, 100 + 50 = 150, and so comes
        // before the one due at 300, though both fall within the same advance.
        QCOMPARE(fired, (QList<QPair<QString, qint64>>{{"early", 100}, {"nested", 150}, {"late", 300}}));
        QCOMPARE(now(), qint64(1099));
    }

    void iterationsCountAndEnd_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("advanceBy");
        QTest::addColumn<int>("expectedCount");
        QTest::addColumn<bool>("stillActive");

        QTest::newRow("one shot") << 1 << 1000 << 1 << false;
        QTest::newRow("three times") << 3 << 1000 << 3 << false;
        // In 250 ms a 100 ms timer fires at 100 and 200; the third turn is still due, so the timer
        // stays active.
        QTest::newRow("three times, cut short") << 3 << 250 << 2 << true;
        // Fires at 100, 200 and so on up to 1000, which makes ten within 1050 ms.
        QTest::newRow("forever") << Timers::Forever << 1050 << 10 << true;
    }
    void iterationsCountAndEnd()
    {
        QFETCH(int, iterations);
        QFETCH(int, advanceBy);
        QFETCH(int, expectedCount);
        QFETCH(bool, stillActive);
        QList<int> counts;
        const TimerId id = timers().performWithDelay(
            100, [&](const TimerEvent &event) { counts.append(event.count); }, iterations);
        m_engine->advance(advanceBy);
        QCOMPARE(counts.size(), expectedCount);
        // The count in the event starts at 1, so the last one equals the number of fires.
        QCOMPARE(counts.last(), expectedCount);
        QCOMPARE(timers().isActive(id), stillActive);
    }

    void aTimerCanCancelItselfAndOthers()
    {
        int ownFires = 0;
        bool otherFired = false;
        // Declared before the timer is made and captured by reference: the callback reads the id
        // that performWithDelay() returns, not this 0.
        TimerId own = 0;
        const TimerId other = timers().performWithDelay(100, [&](const TimerEvent &) { otherFired = true; });
        own = timers().performWithDelay(
            100,
            [&](const TimerEvent &) {
                ++ownFires;
                // Cancelling from inside the timer's own callback must keep a Forever timer from
                // being set again.
                timers().cancel(own);
                timers().cancel(other);
            },
            Timers::Forever);
        // `other` was made first, so it fires first at the shared instant; then `own` stops both.
        m_engine->advance(1000);
        QVERIFY(otherFired);
        QCOMPARE(ownFires, 1);
        // A cancelled timer is no longer known, so a second cancel reports false.
        QVERIFY(!timers().cancel(own));
    }

    void pausedTimersKeepTheirRemainingTime()
    {
        qint64 firedAt = -1;
        const TimerId id = timers().performWithDelay(1000, [&](const TimerEvent &) { firedAt = now(); });
        m_engine->advance(400);
        // 400 of the 1000 ms have passed, so pause() returns the 600 that are left.
        QCOMPARE(timers().pause(id), std::optional<qint64>(600));
        QVERIFY(!timers().pause(id)); // already paused
        m_engine->advance(5000);
        QCOMPARE(firedAt, qint64(-1));
        QCOMPARE(timers().resume(id), std::optional<qint64>(600));
        // The clock stands at 400 + 5000 = 5400 on resume, which makes the timer due at 6000; 599
        // ms stops one short of it.
        m_engine->advance(599);
        QCOMPARE(firedAt, qint64(-1));
        m_engine->advance(1);
        QCOMPARE(firedAt, qint64(6000));
    }

    void cancelAllStopsEveryTimer()
    {
        int fires = 0;
        timers().performWithDelay(
            10, [&](const TimerEvent &) { ++fires; }, Timers::Forever);
        timers().performWithDelay(20, [&](const TimerEvent &) { ++fires; });
        // Both kinds are pending here, a repeating timer and a one-shot, and neither has fired
        // yet.
        timers().cancelAll();
        m_engine->advance(1000);
        QCOMPARE(fires, 0);
    }

    void anEscapingErrorReachesTheHookAndTheAppGoesOn()
    {
        QStringList errors;
        // Collects the messages of exceptions that leave a callback; none of them may come out of
        // advance().
        m_engine->errors().setHandler([&](const QString &message) { errors << message; });
        int laterFires = 0;
        // Two iterations, so the throw at 10 ms must not keep the timer from firing again at 20
        // ms.
        timers().performWithDelay(
            10, [](const TimerEvent &) { throw std::runtime_error("timer broke"); }, 2);
        timers().performWithDelay(15, [&](const TimerEvent &) { ++laterFires; });
        TransitionParams params;
        params.x = 5;
        params.time = 10;
        params.onComplete = [](DisplayObject *) { throw std::runtime_error("transition broke"); };
        transitions().to(m_box, params);
        m_engine->advance(100);
        // The transition and the timer both fall due at 10 ms, and the transition's completion is
        // handled first. The timer then throws at 10 and again at 20.
        QCOMPARE(errors, (QStringList{"transition broke", "timer broke", "timer broke"}));
        QCOMPARE(laterFires, 1);
    }

    void transitionsReachTheirEndValuesWithAnyEasing_data()
    {
        QTest::addColumn<int>("easing");
        QTest::newRow("linear") << int(QEasingCurve::Linear);
        QTest::newRow("out quad") << int(QEasingCurve::OutQuad);
        QTest::newRow("in out expo") << int(QEasingCurve::InOutExpo);
        // This curve and the elastic one pass the target before they settle, so the end values
        // must be set exactly and not left at the last eased step.
        QTest::newRow("out back overshoots on the way") << int(QEasingCurve::OutBack);
        QTest::newRow("out elastic") << int(QEasingCurve::OutElastic);
    }
    void transitionsReachTheirEndValuesWithAnyEasing()
    {
        QFETCH(int, easing);
        m_box->setPos(0, 0);
        TransitionParams params;
        params.x = 100;
        params.y = -40;
        params.alpha = 0.25;
        params.scale = 2;
        params.rotation = 90;
        params.time = 400;
        params.easing = QEasingCurve(QEasingCurve::Type(easing));
        qint64 completedAt = -1;
        params.onComplete = [&](DisplayObject *object) {
            completedAt = now();
            // A failed QCOMPARE leaves only this lambda, but the test is still marked as failed.
            QCOMPARE(object, m_box);
        };
        transitions().to(m_box, params);
        m_engine->advance(200);
        QVERIFY(m_box->x() != 0.0 || easing == QEasingCurve::InOutExpo);
        QCOMPARE(completedAt, qint64(-1));
        m_engine->advance(1000);
        // The advance runs on to 1200, yet completion is reported at 400, the transition's own
        // end.
        QCOMPARE(completedAt, qint64(400));
        QCOMPARE(m_box->pos(), QPointF(100, -40));
        QCOMPARE(m_box->opacity(), 0.25);
        QCOMPARE(m_box->scale(), 2.0);
        QCOMPARE(m_box->rotation(), 90.0);
    }

    void aLinearTransitionIsHalfWayAtHalfTime()
    {
        m_box->setX(10);
        TransitionParams params;
        params.x = 110;
        params.time = 1000;
        params.delay = 500;
        transitions().to(m_box, params);
        m_engine->advance(499);
        QCOMPARE(m_box->x(), 10.0); // still in its delay
        m_box->setX(20);            // start values are taken when it starts, not when it was made
        m_engine->advance(1);
        QCOMPARE(m_box->x(), 20.0);
        m_engine->advance(500);
        // Half way from 20 to 110 is 65. Had the start been taken when the transition was made,
        // from 10, it would be 60.
        QCOMPARE(m_box->x(), 65.0);
    }

    void fromAnimatesBackToThePresentValues()
    {
        m_box->setPos(50, 60);
        m_box->setOpacity(1.0);
        TransitionParams params;
        params.y = 0;
        params.alpha = 0;
        params.time = 200;
        transitions().from(m_box, params);
        // from() puts the given values on the object at once, before any time passes; the values
        // it had become the targets.
        QCOMPARE(m_box->y(), 0.0);
        QCOMPARE(m_box->opacity(), 0.0);
        m_engine->advance(200);
        // x was not given in the parameters, so it stays at 50 throughout.
        QCOMPARE(m_box->pos(), QPointF(50, 60));
        QCOMPARE(m_box->opacity(), 1.0);
    }

    void cancelStopsWhereItIsWithoutOnComplete()
    {
        bool completed = false;
        TransitionParams params;
        params.x = 100;
        params.time = 100;
        params.onComplete = [&](DisplayObject *) { completed = true; };
        const TransitionId id = transitions().to(m_box, params);
        m_box->setX(0);
        m_engine->advance(50);
        QVERIFY(transitions().cancel(id));
        m_engine->advance(100);
        // Half of the 100 ms had run when it was cancelled, and the box stays at 50: a cancel
        // neither jumps to the end nor goes back.
        QCOMPARE(m_box->x(), 50.0);
        QVERIFY(!completed);

        transitions().to(m_box, params);
        // Cancelling by object needs no id; it stops the transition just started on the box.
        transitions().cancel(m_box);
        m_engine->advance(200);
        QVERIFY(!completed);
    }

    void pausedTransitionsResumeForTheTimeTheyHadLeft()
    {
        m_box->setX(0);
        qint64 completedAt = -1;
        TransitionParams params;
        params.x = 1000;
        params.time = 1000;
        params.onComplete = [&](DisplayObject *) { completedAt = now(); };
        const TransitionId id = transitions().to(m_box, params);
        m_engine->advance(300);
        QVERIFY(transitions().pause(id));
        m_engine->advance(10000);
        // The 10000 ms spent paused do not move the box: it stands where 300 of its 1000 ms took
        // it.
        QCOMPARE(m_box->x(), 300.0);
        QVERIFY(transitions().resume(id));
        m_engine->advance(200);
        QCOMPARE(m_box->x(), 500.0);
        QVERIFY(transitions().pause(id));
        m_engine->advance(500);
        QVERIFY(transitions().resume(id));
        m_engine->advance(500);
        // Only 300 + 200 + 500 = 1000 ms of this count as running time; the two pauses push the
        // end to 11500.
        QCOMPARE(completedAt, qint64(300 + 10000 + 200 + 500 + 500));
        QCOMPARE(m_box->x(), 1000.0);
    }

    void onCompleteMayChainTheNextTransitionOfTheSameObject()
    {
        m_box->setX(0);
        TransitionParams there;
        there.x = 100;
        there.time = 100;
        there.onComplete = [&](DisplayObject *object) {
            TransitionParams back;
            back.x = 0;
            back.time = 100;
            // Called while the first transition of the same object is still being completed, so
            // the new one must survive that clean-up.
            transitions().to(object, back);
        };
        transitions().to(m_box, there);
        m_engine->advance(150);
        // The way back starts at 100, the instant the first one ended, not at the end of the
        // advance. At 150 it is half done, so x is 50.
        QCOMPARE(m_box->x(), 50.0);
        m_engine->advance(50);
        QCOMPARE(m_box->x(), 0.0);
    }

    void theRealClockRunsOnTheEventLoop()
    {
        std::unique_ptr<Engine> engine = Engine::forApp(QSize(320, 480));
        auto *box = new RectObject(&engine->stage().root(), QSizeF(10, 10));
        QList<int> order;
        // Scheduled before the shorter timer, so the expected order follows from the delays and
        // not from the order of the calls.
        engine->timers().performWithDelay(60, [&](const TimerEvent &) { order << 2; });
        engine->timers().performWithDelay(20, [&](const TimerEvent &) { order << 1; });
        bool moved = false;
        TransitionParams params;
        params.x = 80;
        params.time = 50;
        params.onComplete = [&](DisplayObject *) { moved = true; };
        engine->transitions().to(box, params);
        // QTRY_COMPARE keeps the event loop running until the list matches or its timeout ends;
        // with the real clock nothing fires without the loop.
        QTRY_COMPARE(order, (QList<int>{1, 2}));
        QTRY_VERIFY(moved);
        QCOMPARE(box->x(), 80.0);
        QVERIFY(engine->clock().now() >= 60);
    }

    void aDeletedObjectEndsItsTransitionQuietly()
    {
        bool completed = false;
        TransitionParams params;
        params.x = 100;
        params.time = 100;
        params.onComplete = [&](DisplayObject *) { completed = true; };
        transitions().to(m_box, params);
        m_engine->advance(10);
        // m_box must not be touched after this. The running transition has to notice the removal
        // by itself, since nobody cancels it.
        m_box->removeSelf();
        m_engine->advance(200);
        QVERIFY(!completed);
        QCOMPARE(m_engine->stage().root().count(), 2); // only the scene manager's two layers
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
