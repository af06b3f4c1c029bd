/*
 * Checks alerts and text fields in two forms: the scripted ones a TestEngine carries, and the Qt
 * widgets built over the stage's view. In the scripted tests, calls go in through engine.alerts()
 * and engine.textInput(), while scriptedAlerts() and scriptedTextInput() steer and inspect what
 * those calls made. In the widget tests the real QMessageBox, QLineEdit or QPlainTextEdit is
 * looked up with findChild and driven by QTest clicks and keys. Callbacks are gathered in local
 * lists, so their order and any stray call count as much as their values.
 */
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/platform/widget_alerts.h"
#include "engine/platform/widget_text_input.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/scripted_text_input.h"
#include "engine/testing/test_engine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

// Native alerts and text inputs, in their test form and as the widgets the app shows.
class TestAlertsTextInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aScriptedAlertIsRecordedAndAnsweredAfterShowReturns()
    {
        TestEngine engine;
        ScriptedAlerts &alerts = engine.scriptedAlerts();
        QList<int> answers;
        // Queued before show(), so the coming alert takes 1, the index of "action_accept" in its
        // button list.
        alerts.answerNext(1);
        engine.alerts().show({"Ondrela", "alert_logout_confirmation_request", {"action_cancel", "action_accept"}},
                             [&](int index) { answers << index; });
        QVERIFY(answers.isEmpty()); // as a real alert: never inside show()
        // A zero advance is enough to deliver the queued answer; no virtual time has to pass after
        // show().
        engine.advance(0);
        QCOMPARE(answers, QList<int>{1});
        QCOMPARE(alerts.shown().size(), 1);
        QCOMPARE(alerts.shown().first().buttons, (QStringList{"action_cancel", "action_accept"}));

        // Without a script the alert waits for the test.
        engine.alerts().show({"t", "m", {"action_accept"}}, [&](int index) { answers << index; });
        // The one queued answer went to the first alert, so a whole virtual second leaves this one
        // pending.
        engine.advance(1000);
        QCOMPARE(alerts.pendingCount(), 1);
        // answer() runs the handler before it returns, so the list can be compared at once.
        // Nothing is pending afterwards, which is why the later answer(0) gives false.
        QVERIFY(alerts.answer(Alerts::Dismissed));
        QCOMPARE(answers, (QList<int>{1, Alerts::Dismissed}));
        QVERIFY(!alerts.answer(0));
    }

    void anAnswerMayShowTheNextAlert()
    {
        TestEngine engine;
        ScriptedAlerts &alerts = engine.scriptedAlerts();
        // Answers are used in the order queued: 0 goes to the first alert, 1 to the one its
        // handler shows.
        alerts.answerNext(0);
        alerts.answerNext(1);
        QList<int> answers;
        engine.alerts().show({"first", "", {"retry", "continue"}}, [&](int index) {
            answers << index;
            engine.alerts().show({"second", "", {"a", "b"}}, [&](int second) { answers << second; });
        });
        // A single zero advance must serve both alerts, although the second is shown only while
        // the first is being answered.
        engine.advance(0);
        QCOMPARE(answers, (QList<int>{0, 1}));
        QCOMPARE(alerts.shown().last().title, QStringLiteral("second"));
    }

    void theWidgetAlertAnswersWithTheButtonPressed()
    {
        TestEngine engine;
        // Declared after the engine, so it is destroyed first, while the view and error hook it
        // was given still exist.
        WidgetAlerts alerts(&engine.stage().view(), engine.errors());
        QList<int> answers;
        alerts.show({"payment", "payment_error", {"payment_retry", "action_continue"}},
                    [&](int index) { answers << index; });
        auto *box = engine.stage().view().findChild<QMessageBox *>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("payment"));
        QCOMPARE(box->informativeText(), QStringLiteral("payment_error"));
        QList<QAbstractButton *> buttons = box->buttons();
        QCOMPARE(buttons.size(), 2);
        // The button is found by its text, so the check does not lean on the order in which the
        // message box lists its buttons.
        const auto continueButton = std::find_if(buttons.begin(), buttons.end(), [](QAbstractButton *button) {
            return button->text() == QLatin1String("action_continue");
        });
        QVERIFY(continueButton != buttons.end());
        QTest::mouseClick(*continueButton, Qt::LeftButton);
        // The answer is the button's place in the list given to show(): "action_continue" comes
        // second, hence 1.
        QCOMPARE(answers, QList<int>{1});

        alerts.show({"t", "m", {"a", "b"}}, [&](int index) { answers << index; });
        QMessageBox *second = nullptr;
        // The lookup is repeated on each try, so the pointer ends up at the visible box even if an
        // earlier try found none or a hidden one.
        QTRY_VERIFY((second = engine.stage().view().findChild<QMessageBox *>()) && second->isVisible());
        second->reject(); // closed without a button
        QCOMPARE(answers, (QList<int>{1, Alerts::Dismissed}));
    }

    void aScriptedFieldPlaysTheUsersEditing()
    {
        TestEngine engine;
        std::unique_ptr<TextField> field = engine.textInput().createField(TextLines::Single, QRectF(10, 20, 200, 30));
        field->setPlaceholder("code");
        field->setInputKind(TextInputKind::Email);
        QStringList heard;
        field->setEditingListener([&](const EditingEvent &event) {
            // Indexed by the numeric value of event.phase, so the names must stay in the order of
            // the TextFieldPhase values used here, 0 to 3.
            static const char *phases[] = {"began", "editing", "submitted", "ended"};
            heard << QLatin1String(phases[int(event.phase)]) + QLatin1Char(' ') + event.text;
        });
        QCOMPARE(engine.scriptedTextInput().fields().size(), 1);
        auto *scripted = engine.scriptedTextInput().fields().first();
        QCOMPARE(scripted->placeholder(), QStringLiteral("code"));
        QCOMPARE(scripted->geometry(), QRectF(10, 20, 200, 30));
        // Typing first reports the start of editing with the still empty text, then one event per
        // character: "a", then "ab".
        scripted->type("ab");
        scripted->submit();
        scripted->releaseFocus();
        field->setText("from code"); // no event
        QCOMPARE(heard, (QStringList{"began ", "editing a", "editing ab", "submitted ab", "ended ab"}));
        // Destroying the field takes it off the scripted list, so `scripted` must not be used
        // after this.
        field.reset();
        QVERIFY(engine.scriptedTextInput().fields().isEmpty());
    }

    void theWidgetFieldFollowsTheStageAndItsKind()
    {
        TestEngine engine(QSize(640, 960)); // scale 2
        WidgetTextInput input(engine.stage(), engine.errors());
        std::unique_ptr<TextField> field = input.createField(TextLines::Single, QRectF(10, 20, 100, 15));
        auto *edit = engine.stage().view().viewport()->findChild<QLineEdit *>();
        QVERIFY(edit);
        // At scale 2 the stage rectangle (10, 20, 100, 15) becomes (20, 40, 200, 30) in view
        // pixels.
        QCOMPARE(edit->geometry(), QRect(20, 40, 200, 30));

        QStringList heard;
        field->setEditingListener(
            [&](const EditingEvent &event) { heard << QString::number(int(event.phase)) + event.text; });
        field->setInputKind(TextInputKind::Number);
        QTest::keyClicks(edit, "4a2");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("42")); // the letter is refused
        // Each entry is the phase number followed by the text: "14" is phase 1 with "4", "142" is
        // phase 1 with "42", and "242" is phase 2, the Return key, with "42". The refused letter
        // raises no event.
        QCOMPARE(heard, (QStringList{"14", "142", "242"}));

        field->setInputKind(TextInputKind::Password);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        field->setVisible(false);
        QVERIFY(edit->isHidden());

        // A letterboxed window moves and scales the widget with the content.
        engine.stage().resizeWindow(QSize(800, 960));
        // The height still limits the scale to 2, so the 640 pixel wide content is centred in 800
        // with 80 pixels on either side: x is 80 + 20 = 100, and the size stays as it was.
        QCOMPARE(edit->geometry(), QRect(100, 40, 200, 30));

        field.reset();
        // The widget must be gone as soon as the field is, without a turn of the event loop;
        // `edit` dangles from here on.
        QVERIFY(!engine.stage().view().viewport()->findChild<QLineEdit *>());
    }

    void theWidgetBoxTakesSeveralLines()
    {
        TestEngine engine;
        WidgetTextInput input(engine.stage(), engine.errors());
        std::unique_ptr<TextField> box = input.createField(TextLines::Multiple, QRectF(0, 0, 200, 100));
        auto *edit = engine.stage().view().viewport()->findChild<QPlainTextEdit *>();
        QVERIFY(edit);
        // Set before the listener is attached, so the single event counted below comes from the
        // typed key.
        box->setText("one\ntwo");
        QCOMPARE(edit->toPlainText(), QStringLiteral("one\ntwo"));
        QStringList heard;
        box->setEditingListener([&](const EditingEvent &event) { heard << event.text; });
        QTest::keyClicks(edit->viewport(), "!");
        QCOMPARE(box->text().count('\n'), 1);
        // Only the presence of the mark is checked, since its place depends on where setText()
        // left the cursor.
        QVERIFY(box->text().contains("!"));
        QCOMPARE(heard.size(), 1);
    }
};

// QTEST_MAIN sets up the QApplication that the widgets need. The .moc include belongs after the
// class because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in with
// it.
QTEST_MAIN(TestAlertsTextInput)
#include "tst_alerts_text_input.moc"
