// An alert shown over the stage's window, as the app shows it: it holds the person's presses
// and keys until it is answered, yet never blocks the window, whose close the system would
// otherwise drop (the app and the demo's servers then ran on behind a window that would not
// close).
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/widget_alerts.h"
#include "engine/testing/test_engine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

namespace {

// Counts the times the system tells a window that a modal one blocks it.
class BlockWatch : public QObject
{
public:
    int blocked = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        blocked += event->type() == QEvent::WindowBlocked;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestAlertOverWindow : public QObject
{
    Q_OBJECT

private:
    static QMessageBox *shownBox(QWidget &view)
    {
        QMessageBox *box = view.findChild<QMessageBox *>();
        return box && box->isVisible() ? box : nullptr;
    }

private Q_SLOTS:
    void theWindowStaysFreeToClose()
    {
        TestEngine engine;
        StageView &view = engine.stage().view();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        BlockWatch watch;
        view.installEventFilter(&watch);
        WidgetAlerts alerts(&view, engine.errors());
        alerts.show({"payment", "payment_done", {"action_continue"}}, [](int) {});
        QTRY_VERIFY(shownBox(view));
        QCoreApplication::processEvents();
        QCOMPARE(watch.blocked, 0);
        QVERIFY(!QGuiApplication::modalWindow());

        // The window's close ends the app with the alert still up.
        QTimer::singleShot(0, &view, [&view] { view.close(); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void aPressOnTheStageWaitsForTheAnswer_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("alert up") << false;
        QTest::newRow("alert answered") << true;
    }
    void aPressOnTheStageWaitsForTheAnswer()
    {
        QFETCH(bool, answered);
        TestEngine engine;
        StageView &view = engine.stage().view();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int presses = 0;
        auto *ground = new RectObject(&engine.stage().root(), QSizeF(2000, 2000));
        ground->setTouchHandler([&presses](const TouchEvent &event) {
            presses += event.phase == TouchPhase::Began;
            return true;
        });
        WidgetAlerts alerts(&view, engine.errors());
        QList<int> answers;
        alerts.show({"t", "m", {"action_accept"}}, [&answers](int index) { answers << index; });
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = shownBox(view)));
        if (answered) {
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            QCOMPARE(answers, QList<int>{0});
        }

        QWidget *surface = view.viewport();
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
        QCOMPARE(presses, answered ? 1 : 0);
    }
};

QTEST_MAIN(TestAlertOverWindow)
#include "tst_alert_over_window.moc"
