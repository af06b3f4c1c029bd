// ctest-label: net
// A visitor of the demo asks for an account: the sign-in form's registration tab, with the
// demo's "cliente.json" fields, sends the request to the served back office.

#include "demo_session.h"

#include "engine/widgets/scroll_view.h"

#include <QDir>
#include <QDirIterator>

// Drives the registration form with taps and typed text on a fresh demo session, then checks the
// outcome from three sides: the alert shown, the request file written below the served folder, and
// the form's return to signing in. The steps build on one another, since the tab has to be open
// before its fields exist and the list and terms come before sending.
class TestDemoRegistration : public QObject
{
    Q_OBJECT

private slots:
    void aSignUpReachesTheBackOffice()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.reachSignInForm(), qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        auto *form = dynamic_cast<SignInOverlay *>(harness.scenes().overlay());
        QVERIFY(form);
        harness.tap(form->registrationTabRect().center());
        QVERIFY(form->showsRegistration());
        QVERIFY(harness.saveScreen(SceneNames::signIn + QStringLiteral("-registration-demo")));

        // The nine fixed fields, then the demo's six extra ones; the business type is a list.
        const QList<ScriptedTextField *> &fields = harness.textInput().fields();
        // The indexes used below rest on this count: 0 to 8 are the fixed fields, 9 to 12 take the
        // typed extras, 13 is the list and 14 stays empty.
        QCOMPARE(fields.size(), qsizetype(15));
        const QStringList fixed{"ana@barsol.es", "Bar Sol", "Ana Pereira", "B12345678", "600111222",
                                "Rúa do Mar 1",  "Vigo",    "36201",       "Pontevedra"};
        const QStringList extra{"Bar Sol", "12345678Z", "ana@barsol.es", "600111222"};
        for (int index = 0; index < fixed.size(); ++index)
            fields.at(index)->replaceText(fixed.at(index));
        for (int index = 0; index < extra.size(); ++index)
            fields.at(9 + index)->replaceText(extra.at(index));
        fields.at(13)->focus(); // the business type's list
        harness.advance(1);
        RegistrationPanel &panel = form->registration();
        QVERIFY(panel.isListOpen());
        harness.tap(panel.listValueRect(1).center());
        // The rectangle is asked for only after the scroll and a clock step, so the tap uses the
        // position after scrolling.
        panel.scrollView()->scrollToBottom();
        harness.advance(1);
        harness.tap(panel.termsRect().center());
        panel.scrollView()->scrollToBottom();
        harness.advance(1);
        harness.tap(panel.sendButtonRect().center());
        // Steps just past the busy delay, so the sending has run before the checks.
        harness.advance(BusyWork::delayMs + 10);

        QCOMPARE(harness.alerts().shown().size(), qsizetype(1));
        QCOMPARE(harness.alerts().shown().first().message,
                 Lang::text(QStringLiteral("confirmation_registration_email_with_validation")));
        QStringList requests;
        QDirIterator files(demo.servedFolder(), {QStringLiteral("newuser_*.dll")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            requests.append(files.next());
        // Exactly one file, so a request sent twice fails here too.
        QCOMPARE(requests.size(), qsizetype(1));
        QFile request(requests.first());
        QVERIFY(request.open(QIODevice::ReadOnly));
        // The record has its own order: form fields 2, 1, 0, 4, 3, then 5 to 8. Nothing follows
        // the last semicolon, as field 14 was left empty.
        QCOMPARE(QString::fromUtf8(request.readAll()),
                 QStringLiteral("Ana Pereira;Bar Sol;ana@barsol.es;600111222;B12345678;Rúa do Mar 1;Vigo;36201;"
                                "Pontevedra;1;Bar Sol;12345678Z;ana@barsol.es;600111222;Restaurante;\n"));
        // Over the splash the login form follows, empty again.
        QVERIFY(!form->showsRegistration());
        QCOMPARE(harness.textInput().fields().size(), qsizetype(2));
    }
};

QTEST_MAIN(TestDemoRegistration)
#include "tst_demo_registration.moc"
