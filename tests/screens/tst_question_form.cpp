// ctest-label: screen
// The question form `pregunta` against a loopback edition folder: what is shown, the checks,
// the file that reaches the server, and a refused upload.
#include "engine/widgets/scroll_view.h"
#include "screens/account/question_overlay.h"

#include "../sync/sync_test_support.h"
#include "screen_harness.h"
#include "shown_button.h"

#include <QDir>

using namespace SyncTestSupport;
using namespace std::chrono_literals;

namespace {

const QString folder = QStringLiteral("Pellamo/");

// Joins the FTP server and the application under test. `ftp` is declared first and so destroyed
// last, which keeps the server alive for as long as the harness may use it.
struct QuestionDevice
{
    FtpFixture ftp;
    std::unique_ptr<ScreenHarness> harness;

    // The form over the home scene (opened straight, or after another scene).
    bool start(QSize window, bool afterAnotherScene = true, const QString &ftpFolder = folder)
    {
        // The folders are always made under `folder`, whatever `ftpFolder` says. Passing another
        // name therefore points the application at a folder the server lacks, which is how the
        // refused upload is brought about.
        if (!ftp.start() || !QDir(ftp.rootPath()).mkpath(folder + QStringLiteral("actions")))
            return false;
        EditionSettings edition;
        useServer(edition, ftp);
        edition.ftpFolder = ftpFolder;
        edition.nomEmpresa = QStringLiteral("DISTRIBUTOR");
        StartupHooks hooks;
        // A fixed clock makes the uploaded file's name predictable: 10:15:00 on 16 March 2026
        // gives `consulta_20260316101500.dll`.
        hooks.now = [] { return QDateTime(QDate(2026, 3, 16), QTime(10, 15, 0)); };
        hooks.ftpOptions.timeout = 5s;
        harness = std::make_unique<ScreenHarness>(window, edition, hooks);
        harness->app().app().state().settings = edition; // as the start-up would set them
        harness->standInFor({SceneNames::home, SceneNames::catalogue});
        // Opening the catalogue first gives the home scene a predecessor. Without it the form has
        // nowhere to return to after sending and stays open.
        if (afterAnotherScene && !harness->open(SceneNames::catalogue))
            return false;
        return harness->open(SceneNames::home) && harness->openOverlay(SceneNames::questionForm) && overlay();
    }

    // Null when no overlay is open or when it is another one, so a plain check of the result tells
    // whether the form is still there.
    QuestionOverlay *overlay() const { return dynamic_cast<QuestionOverlay *>(harness->scenes().overlay()); }
    // The inputs are numbered in the order of the form: 0 name, 1 phone, 2 e-mail, 3 message.
    void type(int input, const QString &value) const { harness->textInput().fields().at(input)->replaceText(value); }
    void send() const
    {
        // The button may lie below the visible part, so the form is scrolled to its end and given
        // one step of time before the button's place is read and tapped.
        overlay()->formScroll()->scrollToBottom();
        harness->advance(1);
        harness->tap(overlay()->sendButtonRect().center());
        harness->advance(BusyWork::delayMs + 10); // the upload runs once the busy box shows
    }
    QStringList alertTexts() const { return harness->alerts().shownMessages(); }
    // The uploaded questions among the server's files, found by the prefix of their name. An empty
    // list means that nothing arrived.
    QStringList questions() const
    {
        QStringList names;
        for (const QString &name : ftp.files()) {
            if (name.contains(QLatin1String("consulta_")))
                names.append(name);
        }
        return names;
    }
};

} // namespace

class TestQuestionForm : public QObject
{
    Q_OBJECT

    // A label shown with the whole of `caption`, its required mark after it or not.
    static const TextObject *labelStartingWith(const GroupObject &group, const QString &caption)
    {
        for (DisplayObject *child : group.children()) {
            if (child->isRemoved() || !child->isVisible())
                continue;
            auto *text = qobject_cast<TextObject *>(child);
            if (text && (text->text() == caption || text->text() == caption + QStringLiteral(" (*)")))
                return text;
            if (auto *inner = qobject_cast<GroupObject *>(child)) {
                if (const TextObject *found = labelStartingWith(*inner, caption))
                    return found;
            }
        }
        return nullptr;
    }

private slots:
    void theForm_data() { ScreenHarness::addWindowSizes(); }
    void theForm()
    {
        QFETCH(QSize, window);
        QuestionDevice device;
        QVERIFY(device.start(window));
        const QStringList texts = device.harness->texts();
        // Exactly one title: a second would mean that the form had been drawn twice.
        QCOMPARE(texts.count(Lang::upper(text("your_inquiry"))), 1);
        QVERIFY(texts.contains(Lang::upper(text("action_send"))));
        QVERIFY(texts.contains(QStringLiteral("(*) ") + text("common_required_field")));
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(4));
        QVERIFY(device.harness->saveScreen(SceneNames::questionForm));
    }

    // Every label reads whole and in one size, in each language at each size.
    void theLabelsReadEvenly_data() { ScreenHarness::addWindowSizesAndLanguages(); }
    void theLabelsReadEvenly()
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        QuestionDevice device;
        QVERIFY(device.start(window));
        Lang::setLanguage(device.harness->engine().preferences(), language, Lang::Choice::ByUser);
        // The form was built in the previous language, so it is closed and opened again to be
        // drawn in the new one. The captions are looked up after the change for the same reason.
        device.harness->scenes().hideOverlay();
        device.harness->settle();
        QVERIFY(device.harness->openOverlay(SceneNames::questionForm));
        // A set keeps equal sizes once, so a single entry at the end means that the four labels
        // share one font size.
        QSet<double> sizes;
        for (const char *key : {"common_name", "common_phone", "common_email", "common_message"}) {
            const QString caption = text(key);
            const TextObject *label = labelStartingWith(device.harness->stage().root(), caption);
            QVERIFY2(label, qPrintable(caption));
            sizes.insert(label->style().fontSize);
        }
        QCOMPARE(sizes.size(), qsizetype(1));
    }

    // The message box shows once scrolled to, and the send button once scrolled to the end, in
    // a phone held sideways too.
    void theMessageAndSendCanBeReached_data() { ScreenHarness::addWindowSizes(); }
    void theMessageAndSendCanBeReached()
    {
        QFETCH(QSize, window);
        QuestionDevice device;
        QVERIFY(device.start(window));
        ScrollView *list = device.overlay()->formScroll();
        TextField *message = device.harness->textInput().fields().at(3);
        bool messageShown = false;
        // Goes down in steps of 5 until the message box shows or the content's height has been
        // passed, so the loop ends even if it never appears. Each step needs an `advance` before
        // visibility is read. Scrolling down means a negative offset.
        for (double down = 0; !messageShown && down <= list->scrollSize().height(); down += 5) {
            list->scrollTo(QPointF(0, -down));
            device.harness->advance(1);
            messageShown = message->isVisible();
        }
        QVERIFY(messageShown);
        list->scrollToBottom();
        device.harness->advance(1);
        // The whole button has to lie inside the visible area, not merely a part of it.
        QVERIFY(list->stageBounds().contains(device.overlay()->sendButtonRect()));
    }

    // A question with a two-line message holding a ";" arrives as one line of four fields, the
    // message as typed but on one line; the form closes, or with no scene to go back to stays
    // open and empty.
    void aQuestionReachesTheServer_data()
    {
        QTest::addColumn<bool>("afterAnotherScene");
        QTest::newRow("a scene to go back to: it closes") << true;
        QTest::newRow("no scene to go back to: it stays empty") << false;
    }
    void aQuestionReachesTheServer()
    {
        QFETCH(bool, afterAnotherScene);
        QuestionDevice device;
        QVERIFY(device.start(QSize(375, 667), afterAnotherScene));
        // The phone, input 1, is left out on purpose: it arrives as the empty second field, seen
        // as ";;" in the expected line.
        device.type(0, QStringLiteral("Ana O'Neil"));
        device.type(2, QStringLiteral("ana@sol.es"));
        device.type(3, QStringLiteral("First line; more\nsecond line"));
        device.send();

        QCOMPARE(device.alertTexts(), QStringList{text("sent_inquiry_confirmation")});
        QCOMPARE(device.harness->alerts().shown().first().title, QStringLiteral("DISTRIBUTOR"));
        // The line break in the message becomes a space, while its ";" stays. A reader can still
        // split the line, because the message is the last field: anything after the third ";"
        // belongs to it.
        QCOMPARE(device.ftp.readFile(folder + QStringLiteral("actions/consulta_20260316101500.dll")),
                 QByteArray("Ana O'Neil;;ana@sol.es;First line; more second line\n"));
        // The upload goes through the caches' `Tmp` folder, and no file may remain there once it
        // is done.
        QVERIFY(QDir(device.harness->engine().directories().filePath(Directories::Base::Caches, QStringLiteral("Tmp")))
                    .entryList(QDir::Files)
                    .isEmpty());
        device.harness->settle();
        if (afterAnotherScene) {
            QVERIFY(!device.harness->scenes().overlay());
        } else {
            QVERIFY(device.overlay());
            // Both the stored question and the visible input are checked, since clearing one would
            // not prove that the other was cleared.
            QCOMPARE(device.overlay()->question().nombre, QString());
            QCOMPARE(device.harness->textInput().fields().at(0)->text(), QString());
        }
    }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // With everything empty, the e-mail is what gets reported, so it is checked before the
        // name and the message. Only one alert comes per attempt, and the missing phone is not
        // objected to in any row.
        QTest::newRow("everything empty") << ""
                                          << ""
                                          << "" << text("error_inquiry_required_email");
        QTest::newRow("e-mail without @") << "Ana"
                                          << "ana.sol.es"
                                          << "Hola" << text("error_inquiry_invalid_email");
        QTest::newRow("no name") << ""
                                 << "ana@sol.es"
                                 << "Hola" << text("error_inquiry_required_name");
        QTest::newRow("no message") << "Ana"
                                    << "ana@sol.es"
                                    << "" << text("error_inquiry_required_message");
    }
    void badInputIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QuestionDevice device;
        QVERIFY(device.start(QSize(667, 375)));
        device.type(0, name);
        device.type(2, email);
        device.type(3, message);
        device.send();
        QCOMPARE(device.alertTexts(), QStringList{expected});
        QCOMPARE(device.harness->alerts().shown().first().title, text("your_inquiry"));
        // A refused form sends nothing and stays open with what was typed.
        QCOMPARE(device.questions(), QStringList());
        QVERIFY(device.overlay());
        QCOMPARE(device.overlay()->question().email, email);
    }

    // The form left by its back button in the moment between the send button and the upload:
    // nothing goes to the server and nothing is told.
    void aFormLeftBeforeTheUploadSendsNothing()
    {
        QuestionDevice device;
        QVERIFY(device.start(QSize(375, 667)));
        device.type(0, QStringLiteral("Ana"));
        device.type(2, QStringLiteral("ana@sol.es"));
        device.type(3, QStringLiteral("Hola"));
        ButtonObject *back = shownButton(device.overlay()->view(), QStringLiteral("back"));
        QVERIFY(back);
        // The back button's place is read before the form is scrolled, because the tap on it has
        // to follow the send button at once, with nothing in between.
        const QPointF backPoint = back->stageBounds().center();
        device.overlay()->formScroll()->scrollToBottom();
        device.harness->advance(1);
        // The device's `send` cannot be used here, as it lets the delay run out. The two taps come
        // with no time between them, so the form is gone when the upload would have started.
        device.harness->tap(device.overlay()->sendButtonRect().center());
        device.harness->tap(backPoint);
        device.harness->advance(BusyWork::delayMs + 10);
        device.harness->settle();
        QVERIFY(!device.harness->scenes().overlay());
        QCOMPARE(device.questions(), QStringList());
        QCOMPARE(device.alertTexts(), QStringList());
        // The busy box must not be left on screen once the form it belonged to has closed.
        QVERIFY(!device.harness->texts().contains(text("timmer_loading_progress")));
    }

    // 2,000 characters in every field, and a server that refuses the upload: the alert names
    // the transfer's error and the form keeps what was typed.
    void aRefusedUploadKeepsTheForm()
    {
        QuestionDevice device;
        // `start` creates only `Pellamo/` on the server, so an upload into `Missing/` is turned
        // down.
        QVERIFY(device.start(QSize(1024, 768), true, QStringLiteral("Missing/")));
        const QString longText(2000, QLatin1Char('a'));
        device.type(0, longText);
        device.type(1, longText);
        // The address still needs its "@": without it the form's own check would stop the question
        // before any transfer.
        device.type(2, longText + QStringLiteral("@sol.es"));
        device.type(3, longText);
        device.send();
        QCOMPARE(device.alertTexts().size(), 1);
        // Only the beginning is compared, since the rest is the transfer's own error text.
        QVERIFY(device.alertTexts().first().startsWith(text("error_file") + QStringLiteral(": ")));
        QVERIFY(device.overlay());
        QCOMPARE(device.overlay()->question().mensaje, longText);
    }

    // Turning the device draws the form again, once, with what was typed.
    void aRotationKeepsWhatWasTyped()
    {
        QuestionDevice device;
        QVERIFY(device.start(QSize(375, 667)));
        device.type(0, QStringLiteral("Ana"));
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        // One title after the turn shows that the first drawing was removed and not left under the
        // new one. The text is read from the input list afresh, as the redraw may have replaced
        // the fields.
        QCOMPARE(device.harness->texts().count(Lang::upper(text("your_inquiry"))), 1);
        QCOMPARE(device.harness->textInput().fields().at(0)->text(), QStringLiteral("Ana"));
    }
};

QTEST_MAIN(TestQuestionForm)
#include "tst_question_form.moc"
