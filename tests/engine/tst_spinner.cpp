#include "engine/core/stage.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/spinner.h"

#include <QtTest>

// The spinner turns on the engine clock while started, and stands still once stopped.
class TestSpinner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void turnsOnlyWhileSpinning()
    {
        TestEngine engine;
        auto *spinner = new SpinnerObject(&engine.stage().root(), engine.timers());
        engine.advance(500);
        QCOMPARE(spinner->step(), 0);
        spinner->start();
        spinner->start(); // a second start does not double the speed
        engine.advance(3 * SpinnerObject::stepMilliseconds);
        QCOMPARE(spinner->step(), 3);
        engine.advance(SpinnerObject::spokes * SpinnerObject::stepMilliseconds);
        QCOMPARE(spinner->step(), 3);
        spinner->stop();
        QVERIFY(!spinner->isSpinning());
        engine.advance(1000);
        QCOMPARE(spinner->step(), 3);
    }

    void removedSpinnerStopsItsTimer()
    {
        TestEngine engine;
        auto *spinner = new SpinnerObject(&engine.stage().root(), engine.timers());
        spinner->start();
        delete spinner;
        engine.advance(1000); // would touch the deleted spinner under the sanitizer
    }
};

QTEST_MAIN(TestSpinner)
#include "tst_spinner.moc"
