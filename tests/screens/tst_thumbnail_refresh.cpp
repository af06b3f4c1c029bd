// ctest-label: screen
// The redraws after a thumbnail arrives: every half second until the list has stood still
// between two ticks, whichever position the first tick compares with, and none once the list's
// scene has left.
#include "screens/coupons/thumbnail_refresh.h"

#include "screen_harness.h"

namespace {

// The scene whose ticks they are: a stand-in shown on the harness.
Scene *shownList(const ScreenHarness &harness)
{
    harness.standInFor({SceneNames::couponSelector, SceneNames::home});
    return harness.open(SceneNames::couponSelector) ? harness.scenes().currentScene() : nullptr;
}

} // namespace

class TestThumbnailRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopsOnceTheListStandsStill_data()
    {
        QTest::addColumn<int>("firstTick");
        QTest::addColumn<QList<double>>("positions"); // where the list is at each tick
        QTest::addColumn<int>("redraws");
        using Tick = ThumbnailRefresh::FirstTick;
        QTest::newRow("a list at the top stops at the first tick")
            << int(Tick::ComparesWithPreviousTick) << QList<double>{0, 0, 0} << 1;
        QTest::newRow("a scrolled list needs two ticks at one place")
            << int(Tick::ComparesWithPreviousTick) << QList<double>{-300, -300, -300} << 2;
        QTest::newRow("a list being scrolled goes on redrawing")
            << int(Tick::ComparesWithPreviousTick) << QList<double>{-100, -200, -250, -250} << 4;
        QTest::newRow("from the restart's place, a still scrolled list stops at once")
            << int(Tick::ComparesWithRestart) << QList<double>{-300, -300} << 1;
    }
    void stopsOnceTheListStandsStill()
    {
        QFETCH(int, firstTick);
        QFETCH(QList<double>, positions);
        ScreenHarness harness(QSize(375, 667));
        Scene *list = shownList(harness);
        QVERIFY(list);
        int redraws = 0;
        qsizetype tick = 0;
        ThumbnailRefresh refresh(
            ScreenCallbacks(*list), ThumbnailRefresh::FirstTick(firstTick),
            [&] { return positions.value(std::min(tick, positions.size() - 1)); }, [&] { ++redraws, ++tick; });
        refresh.restart();
        for (int at = 0; at < 10; ++at)
            harness.advance(ThumbnailRefresh::refreshMs);
        QTEST(redraws, "redraws");
        QVERIFY(!refresh.isRunning());
    }

    void theTicksEndAsTheListLeaves()
    {
        ScreenHarness harness(QSize(375, 667));
        Scene *list = shownList(harness);
        QVERIFY(list);
        int redraws = 0;
        double position = 0;
        ThumbnailRefresh refresh(
            ScreenCallbacks(*list), ThumbnailRefresh::FirstTick::ComparesWithPreviousTick,
            [&] { return position -= 100; }, [&] { ++redraws; });
        refresh.restart();
        harness.advance(ThumbnailRefresh::refreshMs);
        QCOMPARE(redraws, 1);
        QVERIFY(harness.open(SceneNames::home));
        for (int at = 0; at < 4; ++at)
            harness.advance(ThumbnailRefresh::refreshMs);
        QCOMPARE(redraws, 1);
    }
};

QTEST_MAIN(TestThumbnailRefresh)
#include "tst_thumbnail_refresh.moc"
