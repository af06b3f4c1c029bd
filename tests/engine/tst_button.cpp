/*
 * Drives buttons with touches sent straight to the stage's dispatcher and checks what they report.
 * init() gives each test a new engine and an empty m_heard; button() builds a labelled button
 * whose handlers write to that list, and the test then plays Began, Moved and Ended or Cancelled
 * in order. The list shows which handlers ran and in what order, while isOver() shows the look
 * between touches.
 */
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"

#include <QtTest>

// Buttons through the touch dispatcher: press, the over look that follows the finger, release
// only inside, and drags inside a scroll view handed to the view.
class TestButton : public QObject
{
    Q_OBJECT

private:
    // Owns the stage on which the buttons are put. It is replaced for every test row, so no touch
    // still in progress can leak into the next one.
    std::unique_ptr<TestEngine> m_engine;
    QStringList m_heard;

    TouchDispatcher &touches() { return m_engine->stage().touches(); }

    // Makes an 80 by 40 button around `centre`. At (100, 100) it covers x from 60 to 140 and y
    // from 80 to 120, which decides which of the touch points below are inside.
    ButtonObject *button(GroupObject *parent, QPointF centre)
    {
        ButtonObject::Options options;
        options.id = QStringLiteral("back");
        options.size = QSizeF(80, 40);
        options.label = QStringLiteral("Back");
        options.fillColor = Qt::white;
        options.overFillColor = Qt::gray;
        auto *made = new ButtonObject(parent, options);
        made->setPos(centre);
        // The handlers capture `this` and write to m_heard, so the test object must outlive the
        // button; cleanup() sees to that by dropping the engine first.
        made->setPressHandler([this](ButtonObject &pressed) { m_heard << "press " + pressed.id(); });
        made->setReleaseHandler([this](ButtonObject &released) { m_heard << "release " + released.id(); });
        return made;
    }

private Q_SLOTS:
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        m_heard.clear();
    }
    void cleanup() { m_engine.reset(); }

    // Qt Test runs the slot of the same name without _data once for each row made here, with
    // init() and cleanup() around each.
    void releaseCountsOnlyInside_data()
    {
        QTest::addColumn<QList<QPointF>>("moves");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("tap") << QList<QPointF>{} << QPointF(100, 100) << QStringList{"press back", "release back"};
        // (250, 300) lies outside the button and (110, 100) inside. Leaving does not end the
        // press, so coming back before the lift still gives a release.
        QTest::newRow("out and back in") << QList<QPointF>{{250, 300}, {110, 100}} << QPointF(110, 100)
                                         << QStringList{"press back", "release back"};
        QTest::newRow("lifted outside") << QList<QPointF>{{250, 300}} << QPointF(250, 300) << QStringList{"press back"};
    }
    void releaseCountsOnlyInside()
    {
        QFETCH(QList<QPointF>, moves);
        QFETCH(QPointF, end);
        QFETCH(QStringList, expected);
        button(&m_engine->stage().root(), {100, 100});
        touches().touch(TouchPhase::Began, {100, 100});
        for (const QPointF &move : moves)
            touches().touch(TouchPhase::Moved, move);
        touches().touch(TouchPhase::Ended, end);
        QCOMPARE(m_heard, expected);
    }

    void overLookFollowsTheFinger()
    {
        ButtonObject *back = button(&m_engine->stage().root(), {100, 100});
        QVERIFY(!back->isOver());
        touches().touch(TouchPhase::Began, {90, 95});
        QVERIFY(back->isOver());
        touches().touch(TouchPhase::Moved, {200, 95});
        QVERIFY(!back->isOver());
        touches().touch(TouchPhase::Moved, {120, 110});
        QVERIFY(back->isOver());
        // The finger is inside the button here, yet a cancelled touch clears the over look and
        // gives no release.
        touches().touch(TouchPhase::Cancelled, {120, 110});
        QVERIFY(!back->isOver());
        QCOMPARE(m_heard, QStringList{"press back"});
    }

    void disabledButtonLetsTouchesThrough()
    {
        auto *under = new ButtonObject(&m_engine->stage().root(), {});
        under->setPos(100, 100);
        under->setReleaseHandler([this](ButtonObject &) { m_heard << "under"; });
        // Made after `under` at the same place, so it lies on top; being disabled it must hear
        // neither press nor release.
        button(&m_engine->stage().root(), {100, 100})->setEnabled(false);
        touches().touch(TouchPhase::Began, {100, 100});
        touches().touch(TouchPhase::Ended, {100, 100});
        QCOMPARE(m_heard, QStringList{"under"});
    }

    void dragStartingOnAButtonScrollsItsList()
    {
        ScrollView::Options options;
        options.size = QSizeF(320, 200);
        auto *scroll = new ScrollView(&m_engine->stage().root(), *m_engine, options);
        new RectObject(&scroll->content(), QSizeF(320, 1000));
        ButtonObject *inRow = button(&scroll->content(), {100, 100});
        touches().touch(TouchPhase::Began, {100, 100});
        touches().touch(TouchPhase::Moved, {100, 80});
        touches().touch(TouchPhase::Moved, {100, 40});
        // The row has moved up by 60, which puts the button's centre at y 40, right under the
        // finger. So the over look is gone because the view took the touch, not because the finger
        // left the button.
        QVERIFY(!inRow->isOver());
        // The offset counts from where the finger went down, 40 - 100 = -60, so the first 20 of
        // the drag are not lost.
        QCOMPARE(scroll->contentOffset().y(), -60.0);
        touches().touch(TouchPhase::Ended, {100, 40});
        QCOMPARE(m_heard, QStringList{"press back"});
    }
};

QTEST_MAIN(TestButton)
#include "tst_button.moc"
