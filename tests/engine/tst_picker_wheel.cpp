#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/picker_wheel.h"

#include <QtTest>

Q_DECLARE_METATYPE(PickerWheel::Value)

// The wheel's selection read back after drags and taps, as a date picker uses it.
class TestPickerWheel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    PickerWheel *m_wheel = nullptr;

    static QStringList numbers(int from, int to)
    {
        QStringList labels;
        for (int number = from; number <= to; ++number)
            labels << QString::number(number);
        return labels;
    }

    // A day / month / year wheel across the stage, centred at (160, 240): columns of a third
    // of 320 units each, rows of 40, the middle row from y 220 to 260.
    void makeDateWheel()
    {
        PickerWheel::Options options;
        options.columns = {{numbers(1, 31), 30, 0, Qt::AlignCenter},
                           {{"Jan", "Feb", "Mar", "Apr"}, 0, 0, Qt::AlignCenter},
                           {numbers(1977, 2076), 49, 0, Qt::AlignCenter}};
        m_wheel = new PickerWheel(&m_engine->stage().root(), options);
        m_wheel->setPos(160, 240);
    }

    void drag(double x, double fromY, double toY)
    {
        TouchDispatcher &touches = m_engine->stage().touches();
        touches.touch(TouchPhase::Began, {x, fromY});
        touches.touch(TouchPhase::Moved, {x, (fromY + toY) / 2});
        touches.touch(TouchPhase::Moved, {x, toY});
        touches.touch(TouchPhase::Ended, {x, toY});
    }

private Q_SLOTS:
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        makeDateWheel();
    }
    void cleanup() { m_engine.reset(); }

    void startsOnTheGivenRows()
    {
        const QList<PickerWheel::Value> expected{{30, "31"}, {0, "Jan"}, {49, "2026"}};
        QCOMPARE(m_wheel->values(), expected);
    }

    void dragsAndTapsTurnOneColumn_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("fromY");
        QTest::addColumn<double>("toY");
        QTest::addColumn<int>("column");
        QTest::addColumn<PickerWheel::Value>("expected");
        QTest::newRow("up two rows brings later months")
            << 160.0 << 300.0 << 220.0 << 1 << PickerWheel::Value{2, "Mar"};
        QTest::newRow("up far stops at the last row") << 160.0 << 330.0 << 150.0 << 1 << PickerWheel::Value{3, "Apr"};
        QTest::newRow("down a row and a half settles on the nearest")
            << 270.0 << 180.0 << 245.0 << 2 << PickerWheel::Value{47, "2024"};
        QTest::newRow("down four rows") << 50.0 << 150.0 << 310.0 << 0 << PickerWheel::Value{26, "27"};
        QTest::newRow("tap on the row below the middle")
            << 160.0 << 285.0 << 285.0 << 1 << PickerWheel::Value{1, "Feb"};
        QTest::newRow("tap on the middle row") << 50.0 << 238.0 << 238.0 << 0 << PickerWheel::Value{30, "31"};
    }
    void dragsAndTapsTurnOneColumn()
    {
        QFETCH(double, x);
        QFETCH(double, fromY);
        QFETCH(double, toY);
        QFETCH(int, column);
        QFETCH(PickerWheel::Value, expected);
        QList<PickerWheel::Value> before = m_wheel->values();
        drag(x, fromY, toY);
        before[column] = expected;
        QCOMPARE(m_wheel->values(), before);
    }

    void newRowsKeepTheSelectionInRange()
    {
        // 31 January switched to February: the day column gets 28 days.
        m_wheel->setColumn(0, {numbers(1, 28), m_wheel->value(0).index, 0, Qt::AlignCenter});
        QCOMPARE(m_wheel->value(0), (PickerWheel::Value{27, "28"}));
        m_wheel->setColumn(0, {{}, 3, 0, Qt::AlignCenter});
        QCOMPARE(m_wheel->value(0).index, -1);
    }
    // A wheel over a column turns it a row for each row's height of the turn, as a drag would:
    // a touchpad's small steps add up, and the column stops at its last row.
    void aWheelTurnsTheColumnUnderIt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QList<double>>("turns"); // content units of each wheel event, down < 0
        QTest::addColumn<int>("column");
        QTest::addColumn<PickerWheel::Value>("expected");
        QTest::newRow("two notches down: later months")
            << 160.0 << QList<double>{-40, -40} << 1 << PickerWheel::Value{2, "Mar"};
        QTest::newRow("touchpad steps add up to one row")
            << 160.0 << QList<double>{-15, -15, -15} << 1 << PickerWheel::Value{1, "Feb"};
        QTest::newRow("up past the first day: the first")
            << 50.0 << QList<double>{400, 2000} << 0 << PickerWheel::Value{0, "1"};
    }
    void aWheelTurnsTheColumnUnderIt()
    {
        QFETCH(double, x);
        QFETCH(QList<double>, turns);
        QFETCH(int, column);
        for (double turn : turns)
            QVERIFY(m_engine->stage().touches().wheel({x, 240}, {0, turn}));
        QTEST(m_wheel->value(column), "expected");
    }
};

QTEST_MAIN(TestPickerWheel)
#include "tst_picker_wheel.moc"
