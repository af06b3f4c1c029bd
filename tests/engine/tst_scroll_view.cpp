/*
 * Runs a real ScrollView inside a test engine and checks where its content comes to rest, which
 * events its listeners hear and who gets the input. init() builds a new engine for each test or
 * data row, make() then puts a view on its stage and logs the view's events, and drag() or
 * turnWheel() feeds input in. Time moves only through advance(), so timed scrolls and glides give
 * the same result on each run. Offsets are zero or negative within the limits: scrolling down the
 * content makes y fall from 0 towards -1600.
 */
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/scroll_view.h"

#include <QtTest>

// Lets Bounce be stored as a test data column and read back with QFETCH in pullPastTheTop(). The
// macro has to stand at file scope, after the enum's header.
Q_DECLARE_METATYPE(Bounce)

// Scroll views: timed scrolls on the virtual clock, drags with their events and limits, glides,
// and the clip that keeps scrolled-away content from taking touches.
class TestScrollView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    // Set by make() and not deleted here, so a test has to call make() before using it.
    ScrollView *m_scroll = nullptr;
    // One entry for each event heard, phase then y offset, such as "moved -50".
    QStringList m_events;

    // Looked up on each call, so it follows m_engine even when a test swaps in another engine.
    TouchDispatcher &touches() { return m_engine->stage().touches(); }

    // A 320 x 400 view at the stage's top-left over 320 x 2000 of content.
    void make(ScrollAxes axes = ScrollAxes::Vertical, Bounce bounce = Bounce::On)
    {
        ScrollView::Options options;
        // With 400 of view over 2000 of content, the lowest offset is 400 - 2000 = -1600, the
        // limit the tests below count on.
        options.size = QSizeF(320, 400);
        options.axes = axes;
        options.bounce = bounce;
        m_scroll = new ScrollView(&m_engine->stage().root(), *m_engine, options);
        auto *content = new RectObject(&m_scroll->content(), QSizeF(320, 2000));
        content->setAnchor(0, 0);
        m_scroll->addScrollListener([this](const ScrollEvent &event) {
            // Indexed by the phase's number, so the order here must match the enum's order.
            static const char *phases[] = {"began", "moved", "ended"};
            m_events << QStringLiteral("%1 %2").arg(phases[int(event.phase)]).arg(event.contentOffset.y());
        });
    }

    // A finger path with 16 ms between steps.
    void drag(const QList<QPointF> &path, qint64 holdBeforeLift = 0)
    {
        // The path needs at least one point. The clock moves before each step, so the steps have a
        // speed, and the lift comes at the last point. A hold before the lift lets that speed die
        // away; with none, the view may glide on.
        touches().touch(TouchPhase::Began, path.first());
        for (qsizetype step = 1; step < path.size(); ++step) {
            m_engine->advance(16);
            touches().touch(TouchPhase::Moved, path.at(step));
        }
        m_engine->advance(holdBeforeLift);
        touches().touch(TouchPhase::Ended, path.last());
    }

    // A wheel event as the window gets it, at a content point: notches of a mouse wheel
    // (angle) or a touchpad's pixels.
    bool turnWheel(QPointF at, QPoint angle, QPoint pixels = {})
    {
        StageView &view = m_engine->stage().view();
        const QPointF window = view.mapFromScene(at);
        // Pixels decide which device is imitated: none means a mouse wheel without scroll phases,
        // some means a touchpad in the middle of a scroll. The event goes to the viewport, where
        // Qt delivers a view's wheel input.
        QWheelEvent event(window, view.viewport()->mapToGlobal(window), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          pixels.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init() and cleanup() around each data row too, so no offset or logged event
        // carries over to the next row.
        m_engine = std::make_unique<TestEngine>();
        m_events.clear();
    }
    void cleanup() { m_engine.reset(); }

    void scrollToStaysWithinTheContent_data()
    {
        QTest::addColumn<QPointF>("wanted");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("inside") << QPointF(0, -500) << QPointF(0, -500);
        QTest::newRow("past the end: the end at the bottom") << QPointF(0, -5000) << QPointF(0, -1600);
        QTest::newRow("above the top") << QPointF(0, 100) << QPointF(0, 0);
        QTest::newRow("sideways in a vertical view's wide content") << QPointF(-50, -10) << QPointF(0, -10);
    }
    void scrollToStaysWithinTheContent()
    {
        QFETCH(QPointF, wanted);
        QFETCH(QPointF, expected);
        make();
        m_scroll->scrollTo(wanted);
        QCOMPARE(m_scroll->contentOffset(), expected);
    }

    void timedScrollRunsOnTheEngineClock()
    {
        make();
        int completions = 0;
        m_scroll->scrollTo({0, -800}, 300, [&] { ++completions; });
        QVERIFY(m_scroll->isScrolling());
        m_engine->advance(150);
        const double halfway = m_scroll->contentOffset().y();
        // Checks only that the content is strictly between start and target, so the test does not
        // depend on the easing curve.
        QVERIFY2(halfway < 0 && halfway > -800, qPrintable(QString::number(halfway)));
        m_engine->advance(150);
        QCOMPARE(m_scroll->contentOffset().y(), -800.0);
        QCOMPARE(completions, 1);
        QVERIFY(!m_scroll->isScrolling());
    }

    void dragScrollsWithEventsAndNoGlideAfterAHold()
    {
        make();
        // Once the slop is passed, the offset counts from the touch-down point: 250 - 300 = -50,
        // not -45 from the second point. "began" still carries the offset from before the move.
        drag({{160, 300}, {160, 295}, {160, 250}, {160, 200}}, 200);
        // The first step stays within the tap slop: no scroll yet.
        QCOMPARE(m_events, (QStringList{"began 0", "moved -50", "moved -100", "ended -100"}));
        m_engine->advance(2000);
        QCOMPARE(m_scroll->contentOffset().y(), -100.0);
    }

    void tapScrollsNothing()
    {
        make();
        // 3 across and 4 down is 5 units in a straight line, as short as the first step of the
        // drag above.
        drag({{160, 300}, {163, 304}});
        QVERIFY(m_events.isEmpty());
        QCOMPARE(m_scroll->contentOffset().y(), 0.0);
    }

    void flickGlidesOnAndStopsWithinTheLimits_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        // Three steps of -40 release the content at -120, so ending at -121 or lower proves it
        // glided on.
        QTest::newRow("up: glides further down the content") << -40.0 << -1600.0 << -121.0;
        // Starts at -1000 and is released at -1450. Equal bounds demand a stop at exactly -1600.
        QTest::newRow("hard up: stops at the end") << -150.0 << -1600.0 << -1600.0;
    }
    void flickGlidesOnAndStopsWithinTheLimits()
    {
        QFETCH(double, step);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        make();
        m_scroll->scrollTo({0, step < -100 ? -1000.0 : 0.0});
        const double start = m_scroll->contentOffset().y();
        drag({{160, 380}, {160, 380 + step}, {160, 380 + 2 * step}, {160, 380 + 3 * step}});
        const double released = m_scroll->contentOffset().y();
        QVERIFY(m_scroll->isScrolling());
        m_engine->advance(5000);
        QVERIFY(!m_scroll->isScrolling());
        const double end = m_scroll->contentOffset().y();
        QVERIFY2(end >= lowest && end <= highest && end < released && released < start,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(start).arg(released).arg(end)));
    }

    void touchStopsAGlide()
    {
        make();
        drag({{160, 380}, {160, 340}, {160, 300}, {160, 260}});
        m_engine->advance(50);
        touches().touch(TouchPhase::Began, {160, 200});
        const double held = m_scroll->contentOffset().y();
        m_engine->advance(1000);
        QCOMPARE(m_scroll->contentOffset().y(), held);
    }

    void pullPastTheTop_data()
    {
        QTest::addColumn<Bounce>("bounce");
        QTest::addColumn<double>("whilePulled");
        // The finger pulls 100 down but the content follows by half past the limit, giving 50.
        QTest::newRow("bounces and springs back") << Bounce::On << 50.0;
        QTest::newRow("no bounce: stays at the top") << Bounce::Off << 0.0;
    }
    void pullPastTheTop()
    {
        QFETCH(Bounce, bounce);
        QFETCH(double, whilePulled);
        make(ScrollAxes::Vertical, bounce);
        touches().touch(TouchPhase::Began, {160, 100});
        touches().touch(TouchPhase::Moved, {160, 200});
        QCOMPARE(m_scroll->contentOffset().y(), whilePulled);
        m_engine->advance(500);
        touches().touch(TouchPhase::Ended, {160, 200});
        m_engine->advance(1000);
        QCOMPARE(m_scroll->contentOffset().y(), 0.0);
    }

    void horizontalViewIgnoresVerticalDrags()
    {
        // The content from make() is as wide as the view, so it leaves no room to move sideways.
        // The 1000 wide strip added next gives a range down to 320 - 1000 = -680.
        make(ScrollAxes::Horizontal);
        (new RectObject(&m_scroll->content(), QSizeF(1000, 10)))->setAnchor(0, 0);
        drag({{300, 300}, {250, 200}, {200, 100}}, 200);
        QCOMPARE(m_scroll->contentOffset(), QPointF(-100, 0));
    }

    void contentScrolledOutOfTheViewTakesNoTouches()
    {
        make();
        m_scroll->setPos(0, 100);
        auto *topStrip = new RectObject(&m_scroll->content(), QSizeF(320, 100));
        topStrip->setAnchor(0, 0);
        int touched = 0;
        // Counts the touch and returns true in one expression.
        topStrip->setTouchHandler([&](const TouchEvent &) { return ++touched > 0; });
        m_scroll->scrollTo({0, -60});
        // The strip now lies from y 40 to 140 on the stage; the view shows it from 100 only.
        touches().touch(TouchPhase::Began, {160, 70});
        touches().touch(TouchPhase::Ended, {160, 70});
        QCOMPARE(touched, 0);
        // The same strip in its visible part: this shows the handler works, so the zero above
        // comes from the clip.
        touches().touch(TouchPhase::Began, {160, 120});
        QCOMPARE(touched, 1);
    }
    // The wheel and the touchpad move the content as a drag does, along its axes and within
    // its limits, and the listeners hear it as a drag; a turn that moves nothing is not taken.
    void aWheelScrollsLikeADrag_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<double>("offset"); // the content's top after one turn down from -100
        QTest::addColumn<bool>("taken");
        QTest::newRow("a notch down: two rows") << QPoint(0, -120) << QPoint() << -140.0 << true;
        QTest::newRow("a notch up") << QPoint(0, 120) << QPoint() << -60.0 << true;
        // Three notches ask for 120 up from -100, which would be 20. The wheel stops at 0 although
        // make() turns bounce on.
        QTest::newRow("three notches up: held at the top") << QPoint(0, 360) << QPoint() << 0.0 << true;
        // The pixels win over the angle: 30 window pixels at scale 2 are 15 units, giving -115,
        // while half a notch would give -120.
        QTest::newRow("touchpad pixels follow the fingers") << QPoint(0, -60) << QPoint(0, -30) << -100.0 - 30.0 / 2
                                                            << true;
        QTest::newRow("sideways in a vertical view") << QPoint(-120, 0) << QPoint() << -100.0 << false;
    }
    void aWheelScrollsLikeADrag()
    {
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixels);
        QFETCH(double, offset);
        // Replaces the engine from init(), and must come before make(), which builds the view on
        // the current engine.
        m_engine = std::make_unique<TestEngine>(QSize(640, 960)); // two window pixels a unit
        make();
        m_scroll->scrollTo({0, -100});
        QCOMPARE(m_engine->stage().scale(), 2.0);

        QTEST(turnWheel({160, 200}, angle, pixels), "taken");
        QCOMPARE(m_scroll->contentOffset(), QPointF(0, offset));
        // The sideways row expects an empty log, which also shows that the scrollTo() above sends
        // no events.
        QCOMPARE(m_events.isEmpty(), offset == -100.0);
        // One turn sends a whole drag at once, and "began" already carries the new offset, unlike
        // a finger drag.
        if (offset != -100.0)
            QCOMPARE(m_events, (QStringList{"began " + QString::number(offset), "moved " + QString::number(offset),
                                            "ended " + QString::number(offset)}));
    }

    // A turn goes to the view under the pointer, and on to the view around it when that one
    // cannot move that way; a panel over the views takes it from them.
    void aWheelReachesTheViewThatCanMove_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QPointF>("inner"); // the inner sideways strip's offset after the turn
        QTest::addColumn<double>("outer");  // the outer view's
        QTest::newRow("upright: the outer view") << QPoint(0, -120) << false << QPointF() << -40.0;
        QTest::newRow("sideways: the strip") << QPoint(-120, 0) << false << QPointF(-40, 0) << 0.0;
        // The strip is already at its start and the outer view has no sideways axis, so neither
        // can take the turn.
        QTest::newRow("sideways past the strip's start: nothing") << QPoint(120, 0) << false << QPointF() << 0.0;
        QTest::newRow("under a panel: nothing") << QPoint(0, -120) << true << QPointF() << 0.0;
    }
    void aWheelReachesTheViewThatCanMove()
    {
        QFETCH(QPoint, angle);
        QFETCH(bool, panel);
        QFETCH(double, outer);
        make();
        ScrollView::Options strip;
        strip.size = QSizeF(320, 100);
        strip.axes = ScrollAxes::Horizontal;
        auto *inner = new ScrollView(&m_scroll->content(), *m_engine, strip);
        // The strip covers y 50 to 150 of the stage, so the turn at (100, 100) lands on it.
        inner->setPos(0, 50);
        auto *wide = new RectObject(&inner->content(), QSizeF(1000, 100));
        wide->setAnchor(0, 0);
        wide->setTapHandler([](const TapEvent &) { return true; }); // a tile that can be touched
        if (panel) {
            // A child of the root, not of the scroll view, so it lies over the views rather than
            // scrolling with them.
            auto *cover = new RectObject(&m_engine->stage().root(), QSizeF(320, 480));
            cover->setAnchor(0, 0);
            cover->setFillColor(QColor(0, 0, 0, 80));
            cover->swallowTouches();
        }

        turnWheel({100, 100}, angle);
        QTEST(inner->contentOffset(), "inner");
        QCOMPARE(m_scroll->contentOffset().y(), outer);
    }
};

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included below, after
// the class.
QTEST_MAIN(TestScrollView)
#include "tst_scroll_view.moc"
