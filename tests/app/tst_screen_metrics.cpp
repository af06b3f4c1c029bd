/*
 * Checks the measures that layout code relies on: the visible screen and its safe area in content
 * units, the coordinate origin in AppState, the edges of display objects and the clearing of
 * object lists. A ScreenMetricsTracker observes the engine and refreshes its record on a resize,
 * start or resume, whereas AppState receives an origin only through setCoordinatesOrigin. The
 * metric tests therefore drive a TestEngine by resizing its window, setting insets or posting
 * system events, and then compare the record with the state.
 */
#include "app/app_state.h"
#include "app/object_edges.h"
#include "app/screen_metrics.h"
#include "engine/core/stage.h"
#include "engine/core/system_events.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(QMarginsF)

namespace {

bool near(double actual, double expected)
{
    // The tolerance of 0.01 covers the rows whose thirds are written rounded, such as 533.333.
    return std::abs(actual - expected) < 0.01;
}

} // namespace

// Puts the text of the tested expression into the message, so that one failure among the many
// comparisons of a row can be told apart.
#define COMPARE_NEAR(actual, expected) \
    QVERIFY2(near((actual), (expected)), \
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(actual).arg(expected)))

class TestScreenMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows: the window the app starts in (device pixels), the window it is resized to (none:
    // stays), the safe-area insets; then the metrics and the origin and centre it gives.
    void metricsAndOrigin_data()
    {
        QTest::addColumn<QSize>("startPixels");
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<QRectF>("screen");  // minX, minY, width, height
        QTest::addColumn<QRectF>("safe");    // safe minX, minY, width, height
        QTest::addColumn<QPointF>("origin"); // AppState originX, originY
        QTest::addColumn<QPointF>("centre"); // AppState centerX, centerY

        const QMarginsF none;
        // 480 / 320 = 1.5 pixels a unit, and 800 / 1.5 gives the height of 533.33 units.
        QTest::newRow("480x800: step 1.5 scales onto the base, 320 x 533.33")
            << QSize(480, 800) << QSize() << none << QSizeF(320, 533.333) << QRectF(0, 0, 320, 533.333)
            << QRectF(0, 0, 320, 533.333) << QPointF(0, 0) << QPointF(160, 266.667);
        QTest::newRow("750x1334: step 2, 375 x 667")
            << QSize(750, 1334) << QSize() << none << QSizeF(375, 667) << QRectF(0, 0, 375, 667)
            << QRectF(0, 0, 375, 667) << QPointF(0, 0) << QPointF(187.5, 333.5);
        QTest::newRow("1125x2436: step 3, 375 x 812")
            << QSize(1125, 2436) << QSize() << none << QSizeF(375, 812) << QRectF(0, 0, 375, 812)
            << QRectF(0, 0, 375, 812) << QPointF(0, 0) << QPointF(187.5, 406);
        QTest::newRow("1536x2048: step 4, 384 x 512")
            << QSize(1536, 2048) << QSize() << none << QSizeF(384, 512) << QRectF(0, 0, 384, 512)
            << QRectF(0, 0, 384, 512) << QPointF(0, 0) << QPointF(192, 256);
        // The scale may fall below one pixel a unit: 240 / 360 and 320 / 480 are both two thirds.
        QTest::newRow("240x320: too small for a step, scaled up to 360 x 480")
            << QSize(240, 320) << QSize() << none << QSizeF(360, 480) << QRectF(0, 0, 360, 480)
            << QRectF(0, 0, 360, 480) << QPointF(0, 0) << QPointF(180, 240);
        // At 1.5 pixels a unit the window is 400 units wide and the content stays 320. The spare
        // 80 units split into 40 on each side, so the visible screen starts at -40 while the
        // centre stays at 160.
        QTest::newRow("a wider window letterboxes: strips left and right")
            << QSize(480, 800) << QSize(600, 800) << none << QSizeF(320, 533.333) << QRectF(-40, 0, 400, 533.333)
            << QRectF(-40, 0, 400, 533.333) << QPointF(-40, 0) << QPointF(160, 266.667);
        // 1500 / 2 = 750 units of height against 667 of content leave 83, so 41.5 lie above and
        // 41.5 below.
        QTest::newRow("a taller window letterboxes: strips above and below")
            << QSize(750, 1334) << QSize(750, 1500) << none << QSizeF(375, 667) << QRectF(0, -41.5, 375, 750)
            << QRectF(0, -41.5, 375, 750) << QPointF(0, -41.5) << QPointF(187.5, 333.5);
        QTest::newRow("landscape turns the content area")
            << QSize(750, 1334) << QSize(1334, 750) << none << QSizeF(667, 375) << QRectF(0, 0, 667, 375)
            << QRectF(0, 0, 667, 375) << QPointF(0, 0) << QPointF(333.5, 187.5);
        // The insets are in content units: 812 - 44 - 34 = 734 of safe height, whose middle is 44
        // + 734 / 2 = 411.
        QTest::newRow("a notch and a home bar: the centre is the safe area's")
            << QSize(1125, 2436) << QSize() << QMarginsF(0, 44, 0, 34) << QSizeF(375, 812) << QRectF(0, 0, 375, 812)
            << QRectF(0, 44, 375, 734) << QPointF(0, 44) << QPointF(187.5, 411);
        // The turned content is 533.33 x 320 and the window 666.67 x 320 units, so the strips are
        // 66.67 wide. The left inset of 30 moves the safe edge to -36.67, the safe width is 666.67
        // - 30 - 10 = 626.67, and its middle lies at 276.67.
        QTest::newRow("a side notch in landscape inside a letterbox")
            << QSize(480, 800) << QSize(1000, 480) << QMarginsF(30, 0, 10, 20) << QSizeF(533.333, 320)
            << QRectF(-66.667, 0, 666.667, 320) << QRectF(-36.667, 0, 626.667, 300) << QPointF(-36.667, 0)
            << QPointF(276.667, 150);
    }

    void metricsAndOrigin()
    {
        QFETCH(QSize, startPixels);
        QFETCH(QSize, resizedTo);
        QFETCH(QMarginsF, insets);
        QFETCH(QSizeF, content);
        QFETCH(QRectF, screen);
        QFETCH(QRectF, safe);
        QFETCH(QPointF, origin);
        QFETCH(QPointF, centre);

        TestEngine engine(startPixels);
        ScreenMetricsTracker tracker(engine);
        // A default QSize is -1 x -1 and not valid, which marks the rows that keep their starting
        // window.
        if (resizedTo.isValid())
            engine.stage().resizeWindow(resizedTo);
        // Setting insets does not refresh the tracker by itself, so the safe values checked below
        // rely on setCoordinatesOrigin bringing the record up to date.
        engine.stage().setSafeAreaInsets(insets);
        AppState state;
        setCoordinatesOrigin(state, tracker);

        const ScreenMetrics &m = tracker.metrics();
        COMPARE_NEAR(m.minX, screen.left());
        COMPARE_NEAR(m.minY, screen.top());
        // The maximum lies as far beyond the content as the minimum lies before it: 320 - (-40) =
        // 360 in the wider window.
        COMPARE_NEAR(m.maxX, content.width() - screen.left());
        COMPARE_NEAR(m.maxY, content.height() - screen.top());
        COMPARE_NEAR(m.width, screen.width());
        COMPARE_NEAR(m.height, screen.height());
        // The centre of the metrics is that of the content area, not of the safe area, so insets
        // do not move it. AppState takes the safe centre instead.
        COMPARE_NEAR(m.centerX, content.width() / 2);
        COMPARE_NEAR(m.centerY, content.height() / 2);
        COMPARE_NEAR(m.diagonal, std::hypot(screen.width(), screen.height()));
        COMPARE_NEAR(m.safe.minX, safe.left());
        COMPARE_NEAR(m.safe.minY, safe.top());
        COMPARE_NEAR(m.safe.width, safe.width());
        COMPARE_NEAR(m.safe.height, safe.height());
        // QRectF gives right as left plus width, without the missing one of the integer QRect, so
        // it can be compared directly.
        COMPARE_NEAR(m.safe.maxX, safe.right());
        COMPARE_NEAR(m.safe.maxY, safe.bottom());
        COMPARE_NEAR(m.safe.centerX, safe.center().x());
        COMPARE_NEAR(m.safe.centerY, safe.center().y());
        COMPARE_NEAR(state.originX, origin.x());
        COMPARE_NEAR(state.originY, origin.y());
        COMPARE_NEAR(state.centerX, centre.x());
        COMPARE_NEAR(state.centerY, centre.y());
    }

    // The record follows the window by itself; the origin moves only when asked.
    void metricsFollowResizesAndResumeButOriginWaits()
    {
        TestEngine engine(QSize(480, 800));
        ScreenMetricsTracker tracker(engine);
        AppState state;
        // Fixes the origin at 0 for the starting window, so that the later checks can tell an old
        // value from a refreshed one.
        setCoordinatesOrigin(state, tracker);

        engine.stage().resizeWindow(QSize(600, 800));
        COMPARE_NEAR(tracker.metrics().minX, -40);
        COMPARE_NEAR(state.originX, 0);

        // Insets change without a resize (the platform tells them on resume).
        engine.stage().setSafeAreaInsets(QMarginsF(0, 20, 0, 0));
        // Still 0, because the new insets have not been read yet; the resume event below makes the
        // tracker read them.
        COMPARE_NEAR(tracker.metrics().safe.minY, 0);
        engine.system().post(SystemEvent::ApplicationResume);
        COMPARE_NEAR(tracker.metrics().safe.minY, 20);
        engine.stage().setSafeAreaInsets(QMarginsF(0, 30, 0, 0));
        // Suspending is not a moment to refresh: the record keeps 20 although the insets are
        // already 30.
        engine.system().post(SystemEvent::ApplicationSuspend);
        COMPARE_NEAR(tracker.metrics().safe.minY, 20);
        engine.system().post(SystemEvent::ApplicationStart);
        COMPARE_NEAR(tracker.metrics().safe.minY, 30);

        // An arbitrary value other than zero, so that the final check can see it being reset.
        state.left = 12;
        adaptMeasures(state);
        setCoordinatesOrigin(state, tracker);
        // The origin now takes the resize and the last insets together: the left strip gives -40
        // and the top inset 30.
        COMPARE_NEAR(state.originX, -40);
        COMPARE_NEAR(state.originY, 30);
        COMPARE_NEAR(state.left, 0);
    }

    void edges_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("edges"); // left, top, right - left, bottom - top

        // An edge is the position less the anchor's share of the size: 50 - 0.5 * 100 = 0, and the
        // right edge lies 100 further on.
        QTest::newRow("anchored at its centre, 100 wide at x = 50: 0 to 100")
            << QSizeF(100, 40) << QPointF(0.5, 0.5) << QPointF(50, 100) << 1.0 << QRectF(0, 80, 100, 40);
        QTest::newRow("anchored top-left: edges start at the position")
            << QSizeF(100, 40) << QPointF(0, 0) << QPointF(10, 20) << 1.0 << QRectF(10, 20, 100, 40);
        QTest::newRow("anchored bottom-right: edges end at the position")
            << QSizeF(100, 40) << QPointF(1, 1) << QPointF(10, 20) << 1.0 << QRectF(-90, -20, 100, 40);
        // The scale applies before the anchor's share is taken: 100 * 2 = 200 wide, half of it to
        // the left of 0.
        QTest::newRow("scaled twice: the size on screen counts")
            << QSizeF(100, 40) << QPointF(0.5, 0.5) << QPointF(0, 0) << 2.0 << QRectF(-100, -40, 200, 80);
        // The axes are worked out separately: 0.25 * 60 = 15 to the left, and the full height of
        // 30 above.
        QTest::newRow("mixed anchors") << QSizeF(60, 30) << QPointF(0.25, 1) << QPointF(0, 0) << 1.0
                                       << QRectF(-15, -30, 60, 30);
    }

    void edges()
    {
        QFETCH(QSizeF, size);
        QFETCH(QPointF, anchor);
        QFETCH(QPointF, position);
        QFETCH(double, scale);
        QFETCH(QRectF, edges);

        // A group without a parent is enough here, so the edges are found without an engine or a
        // stage.
        GroupObject group(nullptr);
        auto *object = new RectObject(&group, size);
        object->setAnchor(anchor.x(), anchor.y());
        object->setPos(position);
        object->setScale(scale);
        COMPARE_NEAR(objectLeft(*object), edges.left());
        COMPARE_NEAR(objectRight(*object), edges.right());
        COMPARE_NEAR(objectTop(*object), edges.top());
        COMPARE_NEAR(objectBottom(*object), edges.bottom());
    }

    void clearingStopsAtTheFirstMissingEntry()
    {
        TestEngine engine;
        GroupObject &root = engine.stage().root();
        auto *first = new RectObject(&root, QSizeF(10, 10));
        auto *second = new RectObject(&root, QSizeF(10, 10));
        auto *afterGap = new RectObject(&root, QSizeF(10, 10));
        // The null entry ends the list rather than being skipped, so an object placed after a gap
        // stays on the stage. Callers with optional entries have to put them last.
        clearDisplayObjects({first, second, nullptr, afterGap});
        QVERIFY(first->isRemoved());
        QVERIFY(second->isRemoved());
        QVERIFY(!afterGap->isRemoved());
        // Checks the parent's list as well as the object's own flag, so the survivor is shown to
        // be still attached.
        QVERIFY(root.children().contains(afterGap));
    }
};

QTEST_MAIN(TestScreenMetrics)
#include "tst_screen_metrics.moc"
