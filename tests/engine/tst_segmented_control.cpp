/*
 * Drives a three-part control with synthetic touches and a two-part one through its setter, then
 * compares the selected index with what the select handler reported. Both are checked together
 * because the handler must speak when a touch changes the selection, and stay quiet when a touch
 * changes nothing or code makes the change. Each test builds its own engine and control, so no
 * selection carries over.
 */
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/segmented_control.h"

#include <QtTest>

// A touch on a segment selects it; only the user's changes are heard.
class TestSegmentedControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void touchSelectsTheSegmentUnderIt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("heard");
        // Three segments of 100 across x 10..310.
        QTest::newRow("first") << 20.0 << 0 << QStringList{"List"};
        // x 160 falls in 110..210, the segment selected from the start, so the touch changes
        // nothing and nothing is heard.
        QTest::newRow("middle") << 160.0 << 1 << QStringList{};
        QTest::newRow("last, at its right edge") << 309.0 << 2 << QStringList{"Replenishment"};
        QTest::newRow("beside the control") << 315.0 << 1 << QStringList{};
    }
    void touchSelectsTheSegmentUnderIt()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QFETCH(QStringList, heard);
        TestEngine engine;
        SegmentedControl::Options options;
        options.segments = {"List", "Grid", "Replenishment"};
        options.selectedIndex = 1;
        options.width = 300;
        auto *control = new SegmentedControl(&engine.stage().root(), options);
        // The position is the control's centre: 160 - 300 / 2 puts its left edge at 10.
        control->setPos(160, 100);
        QStringList selections;
        control->setSelectHandler([&](SegmentedControl &changed) { selections << changed.selectedLabel(); });
        engine.stage().touches().touch(TouchPhase::Began, {x, 100});
        engine.stage().touches().touch(TouchPhase::Ended, {x, 100});
        QCOMPARE(control->selectedIndex(), expected);
        QCOMPARE(selections, heard);
    }

    void selectionFromCodeIsSilentAndStaysInRange()
    {
        TestEngine engine;
        SegmentedControl::Options options;
        options.segments = {"A", "B"};
        auto *control = new SegmentedControl(&engine.stage().root(), options);
        int heard = 0;
        control->setSelectHandler([&](SegmentedControl &) { ++heard; });
        control->setSelectedIndex(1);
        control->setSelectedIndex(5);
        // Clamping would turn -1 into 0, so the 1 read below shows that a negative index is
        // ignored.
        control->setSelectedIndex(-1);
        QCOMPARE(control->selectedIndex(), 1);
        QCOMPARE(heard, 0);
    }
};

QTEST_MAIN(TestSegmentedControl)
#include "tst_segmented_control.moc"
