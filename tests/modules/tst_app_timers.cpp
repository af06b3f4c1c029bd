/*
 * Checks the registry of named repeating timers that sits on top of the engine's own timers. Each
 * test builds its own engine and registry, starts timers under a name, and moves time on by hand
 * to count the ticks.
 */
#include "modules/app_timers.h"

#include "engine/testing/test_engine.h"

#include <QtTest>

class TestAppTimers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startingANameAgainReplacesItsTimer()
    {
        // Declared before the registry, which uses its timers and so must be destroyed first.
        TestEngine engine;
        AppTimers timers(engine.timers());
        int first = 0;
        int second = 0;
        timers.start("session", 1000, [&](const TimerEvent &) { ++first; });
        timers.start("session", 1000, [&](const TimerEvent &) { ++second; });
        engine.advance(3000);
        QCOMPARE(first, 0);
        QCOMPARE(second, 3);
    }

    // Re-arming while the timers still run (no cancelling before it) must not double them.
    void rearmDoesNotDouble()
    {
        TestEngine engine;
        AppTimers timers(engine.timers());
        int ticks = 0;
        timers.start("session", 1000, [&](const TimerEvent &) { ++ticks; });
        engine.advance(500);
        // At 500 ms the period starts again, so the next tick is due at 1500 ms, where the next
        // advance ends. A surviving old timer would add one at 1000 ms.
        timers.rearm();
        engine.advance(1000);
        QCOMPARE(ticks, 1);
        // Now at 3500 ms, after ticks at 1500, 2500 and 3500.
        engine.advance(2000);
        QCOMPARE(ticks, 3);
    }

    void stoppedTimersAreNotRearmed()
    {
        TestEngine engine;
        AppTimers timers(engine.timers());
        int ticks = 0;
        timers.start("statistics", 1000, [&](const TimerEvent &) { ++ticks; });
        timers.stop("statistics");
        // Empties the engine as well, so a tick after this could come only from rearm().
        engine.timers().cancelAll();
        timers.rearm();
        engine.advance(5000);
        QCOMPARE(ticks, 0);
        QVERIFY(!timers.isRunning("statistics"));
    }

    // A timer's action may stop its own timer.
    void actionMayStopItsOwnTimer()
    {
        TestEngine engine;
        AppTimers timers(engine.timers());
        int ticks = 0;
        timers.start("once", 1000, [&](const TimerEvent &) {
            ++ticks;
            timers.stop("once");
        });
        engine.advance(5000);
        QCOMPARE(ticks, 1);
    }

    void registryStopsItsTimersWhenItGoes()
    {
        TestEngine engine;
        int ticks = 0;
        {
            // The inner scope destroys the registry while the engine lives on and keeps advancing.
            AppTimers timers(engine.timers());
            timers.start("session", 1000, [&](const TimerEvent &) { ++ticks; });
        }
        engine.advance(5000);
        QCOMPARE(ticks, 0);
    }
};

QTEST_MAIN(TestAppTimers)
#include "tst_app_timers.moc"
