/*
 * Drives the touch dispatcher with made-up touches on squares and groups, and checks who hears
 * what and in which order. Handlers append to one shared log, which the tests compare with an
 * expected list; their return value decides whether the next object below is asked. An engine is
 * built before each test and dropped after it, so no object, focus or tap count carries over. Time
 * moves through the engine's advance(), so tap timing needs no real waiting. The last test goes
 * through a real widget instead, to cover the step from window pixels to content coordinates.
 */
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"

#include <QtTest>

#include <stdexcept>

// Touches and taps reach display objects topmost first, stop at the first handler that takes
// them, and follow the focus a handler takes.
class TestTouch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    // Handlers write here in the order they are called. Tests that look at a second touch clear it
    // in between.
    QStringList m_heard;

    GroupObject &root() { return m_engine->stage().root(); }
    TouchDispatcher &touches() { return m_engine->stage().touches(); }

    // A 100 x 100 square centred on `centre` that logs what it hears and answers `takes`.
    RectObject *square(GroupObject *parent, const QString &name, QPointF centre, bool takes)
    {
        auto *rect = new RectObject(parent, QSizeF(100, 100));
        rect->setPos(centre);
        // `name` and `takes` are captured by value because the handler runs long after this
        // function has returned.
        rect->setTouchHandler([this, name, takes](const TouchEvent &event) {
            // Indexed by the value of the phase, so the words must stay in the order of
            // TouchPhase: 0 is "began", 3 is "cancelled".
            static const char *phases[] = {"began", "moved", "ended", "cancelled"};
            m_heard << name + QLatin1Char(' ') + QLatin1String(phases[int(event.phase)]);
            return takes;
        });
        rect->setTapHandler([this, name, takes](const TapEvent &event) {
            m_heard << QStringLiteral("%1 tap %2").arg(name).arg(event.tapCount);
            return takes;
        });
        return rect;
    }

    // Both events carry the same id, which makes them one touch, and no engine time passes between
    // them. The log gets the "began" and "ended" entries as well as the tap, so tests of taps
    // filter it.
    void tapAt(QPointF point, int id = 0)
    {
        touches().touch(TouchPhase::Began, point, id);
        touches().touch(TouchPhase::Ended, point, id);
    }

private Q_SLOTS:
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        m_heard.clear();
    }
    void cleanup() { m_engine.reset(); }

    void propagationGoesTopmostFirstUntilTaken_data()
    {
        QTest::addColumn<bool>("middleTakes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nobody takes it: all hear it, top first")
            << false << QStringList{"top began", "middle began", "bottom began"};
        QTest::newRow("the middle takes it: the bottom never hears it")
            << true << QStringList{"top began", "middle began"};
    }
    void propagationGoesTopmostFirstUntilTaken()
    {
        QFETCH(bool, middleTakes);
        QFETCH(QStringList, expected);
        // Later squares lie on top of earlier ones. The point (130, 130) is inside the first
        // three, which span 50 to 150, 70 to 170 and 90 to 190 on both axes. "elsewhere" starts at
        // 250 and would take the touch, so it must not turn up in the log.
        square(&root(), "bottom", {100, 100}, false);
        square(&root(), "middle", {120, 120}, middleTakes);
        square(&root(), "top", {140, 140}, false);
        square(&root(), "elsewhere", {300, 400}, true);
        touches().touch(TouchPhase::Began, {130, 130}, 0);
        QCOMPARE(m_heard, expected);
    }

    void groupsHearAfterTheirChildrenAndStackAsAWhole()
    {
        auto *lower = new GroupObject(&root());
        auto *upper = new GroupObject(&root());
        square(lower, "lower child", {100, 100}, false);
        square(upper, "upper child", {100, 100}, false);
        // The group is asked after its child has declined and before anything in the lower group.
        // It also declines, so the touch goes on down.
        upper->setTouchHandler([this](const TouchEvent &) {
            m_heard << QStringLiteral("upper group");
            return false;
        });
        touches().touch(TouchPhase::Began, {100, 100}, 0);
        // The pattern is anchored at the end, so "upper child" becomes "upper child began" while
        // "upper group", whose handler logs no phase, stays as it is.
        QCOMPARE(m_heard,
                 (QStringList{"upper child", "upper group", "lower child"})
                     .replaceInStrings(QRegularExpression("child$"), "child began"));

        m_heard.clear();
        // Moving the group moves its child with it, although that child was created before the one
        // in the other group.
        lower->toFront();
        // Touch 0 was never ended, so a new id is used to start a separate touch.
        touches().touch(TouchPhase::Began, {100, 100}, 1);
        QCOMPARE(m_heard.first(), QStringLiteral("lower child began"));
    }

    void hiddenAndTransparentObjectsTakeNoTouchesUnlessHitTestable()
    {
        RectObject *bottom = square(&root(), "bottom", {100, 100}, false);
        // Both upper squares would take the touch. If either were hit, "bottom" would not be
        // heard.
        RectObject *hidden = square(&root(), "hidden", {100, 100}, true);
        RectObject *clear = square(&root(), "clear", {100, 100}, true);
        hidden->setVisible(false);
        clear->setOpacity(0.0);
        touches().touch(TouchPhase::Began, {100, 100}, 0);
        QCOMPARE(m_heard, QStringList{"bottom began"});

        m_heard.clear();
        // The flag makes an object of opacity 0 count again. "clear" is topmost and takes the
        // touch, so the log ends with it.
        clear->setHitTestable(true);
        touches().touch(TouchPhase::Began, {100, 100}, 1);
        QCOMPARE(m_heard, QStringList{"clear began"});
        Q_UNUSED(bottom);
    }

    void theFocusKeepsTheRestOfATouchWhereverItGoes()
    {
        RectObject *button = square(&root(), "button", {100, 100}, true);
        square(&root(), "other", {300, 300}, true);
        button->setTouchHandler([this, button](const TouchEvent &event) {
            m_heard << QStringLiteral("button %1").arg(int(event.phase));
            // The focus is set on Began only; the later phases reach the button because of it, not
            // because of where they are.
            if (event.phase == TouchPhase::Began)
                event.setFocus(button);
            return true;
        });
        touches().touch(TouchPhase::Began, {100, 100}, 0);
        touches().touch(TouchPhase::Moved, {300, 300}, 0); // over "other"
        touches().touch(TouchPhase::Ended, {300, 300}, 0);
        // Phases are logged as numbers: 0 began, 1 moved, 2 ended. The list also shows that no tap
        // follows, as the finger has gone 200 units away on both axes.
        QCOMPARE(m_heard, (QStringList{"button 0", "button 1", "button 2"}));
        QCOMPARE(touches().focus(0), nullptr);

        // The next touch is hit-tested afresh.
        m_heard.clear();
        // The same id is used again on purpose: a focus left over from the first touch would send
        // this one to the button.
        touches().touch(TouchPhase::Began, {300, 300}, 0);
        QCOMPARE(m_heard, QStringList{"other began"});
    }

    void simultaneousTouchesEachKeepTheirOwnFocus()
    {
        RectObject *left = square(&root(), "left", {60, 100}, true);
        RectObject *right = square(&root(), "right", {260, 100}, true);
        for (RectObject *rect : {left, right}) {
            const QString name = rect == left ? QStringLiteral("left") : QStringLiteral("right");
            // `rect` and `name` change with each turn of the loop, so the handler keeps its own
            // copies.
            rect->setTouchHandler([this, rect, name](const TouchEvent &event) {
                m_heard << QStringLiteral("%1 %2 #%3").arg(name).arg(int(event.phase)).arg(event.id);
                if (event.phase == TouchPhase::Began)
                    event.setFocus(rect);
                return true;
            });
        }
        touches().touch(TouchPhase::Began, {60, 100}, 1);
        touches().touch(TouchPhase::Began, {260, 100}, 2);
        // Each finger now lies over the other's square. By position alone finger 1 would be heard
        // by "right"; the focus keeps it with "left".
        touches().touch(TouchPhase::Moved, {260, 100}, 1); // finger 1 crosses to the right
        touches().touch(TouchPhase::Moved, {60, 100}, 2);  // finger 2 crosses to the left
        // Cancelling reaches both focused squares as phase 3, here in the order of the touch ids.
        touches().cancelAll();
        QCOMPARE(m_heard,
                 (QStringList{"left 0 #1", "right 0 #2", "left 1 #1", "right 1 #2", "left 3 #1", "right 3 #2"}));
    }

    void tapsCountUpWhenQuickAndClose()
    {
        square(&root(), "target", {100, 100}, true);
        // The count goes 1, then 2 after a pause of 200 and a shift of 5. A pause of 400 brings it
        // back to 1. The last tap comes after only 100 but lies 40 away on both axes, about 57 in
        // all, so it counts as 1 again.
        tapAt({100, 100});
        m_engine->advance(200);
        tapAt({105, 100});
        m_engine->advance(400); // too slow: counting starts again
        tapAt({100, 100});
        m_engine->advance(100);
        tapAt({140, 140}); // on the target, but too far from the last tap
        const QStringList taps = m_heard.filter(QStringLiteral(" tap "));
        QCOMPARE(taps, (QStringList{"target tap 1", "target tap 2", "target tap 1", "target tap 1"}));
    }

    void aTouchThatWandersIsNoTap()
    {
        square(&root(), "target", {100, 100}, false);
        // The finger goes 40 to the right and ends 20 from where it began. All three points are
        // inside the square, which spans 50 to 150, so leaving the target is not what rules out
        // the tap.
        touches().touch(TouchPhase::Began, {80, 100}, 0);
        touches().touch(TouchPhase::Moved, {120, 100}, 0);
        touches().touch(TouchPhase::Ended, {100, 100}, 0);
        QVERIFY(m_heard.filter(QStringLiteral(" tap ")).isEmpty());
    }

    void aHandlerMayRemoveItsOwnObjectOrThrow()
    {
        QStringList errors;
        m_engine->errors().setHandler([&](const QString &message) { errors << message; });
        square(&root(), "bottom", {100, 100}, false);
        RectObject *thrower = square(&root(), "thrower", {100, 100}, false);
        thrower->setTouchHandler([](const TouchEvent &) -> bool { throw std::runtime_error("touch broke"); });
        RectObject *top = square(&root(), "top", {100, 100}, false);
        top->setTouchHandler([this, top](const TouchEvent &) {
            m_heard << QStringLiteral("top removes itself");
            top->removeSelf();
            // The object declines after removing itself, so the dispatcher has to carry on to the
            // thrower from an object that has just left the tree.
            return false;
        });
        touches().touch(TouchPhase::Began, {100, 100}, 0);
        // A throwing handler counts as having taken the event.
        QCOMPARE(m_heard, QStringList{"top removes itself"});
        QCOMPARE(errors, QStringList{"touch broke"});
        // The thrower's touch handler throws again, which gives the second error and keeps
        // "bottom" from hearing the touch. The tap is offered separately: the thrower still has
        // the tap handler from square(), which logs and declines, so the tap goes on to "bottom".
        touches().touch(TouchPhase::Ended, {100, 100}, 0);
        // The removed one is gone for the rest of the touch and for its tap.
        QCOMPARE(m_heard, (QStringList{"top removes itself", "thrower tap 1", "bottom tap 1"}));
        QCOMPARE(errors, (QStringList{"touch broke", "touch broke"}));
        QCOMPARE(root().children().size(), 4); // two layers and two squares left
    }

    void theWindowsMouseLandsInContentCoordinates()
    {
        TestEngine engine(QSize(640, 1136)); // step 2, 320 x 568
        auto *rect = new RectObject(&engine.stage().root(), QSizeF(40, 40));
        // The position is the centre, so the square covers 140 to 180 across and 264 to 304 down,
        // in content units.
        rect->setPos(160, 284);
        QList<QPointF> points;
        int taps = 0;
        rect->setTouchHandler([&](const TouchEvent &event) {
            points << event.position;
            return true;
        });
        rect->setTapHandler([&](const TapEvent &) {
            ++taps;
            return true;
        });
        QWidget *viewport = engine.stage().view().viewport();
        // A click is a press and a release, hence two touch events and one tap. The window pixel
        // (330, 580) divided by the step of 2 gives (165, 290), inside the square.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(330, 580));
        QCOMPARE(points.size(), 2);
        QCOMPARE(points.first(), QPointF(165, 290));
        QCOMPARE(taps, 1);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, 10)); // off the square
        QCOMPARE(points.size(), 2);
    }
};

// The last test needs a QApplication, as it sends events to a QWidget; this macro creates one.
QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
