// ctest-label: screen
// The information scene `about2`: its accordion rows, the pages and times the sections show,
// the hidden support gesture on the whole-second clock, the policies question on back and
// where leaving goes, the device's back key, a resize with a section open and a page missing
// from the resources.
#include "engine/platform/whole_file.h"
#include "engine/testing/recording_opener.h"
#include "screens/home/about_scene.h"
#include "screens/home/about_times.h"
#include "screens/home/policies_marker.h"
#include "sync/file_info.h"

#include "read_file.h"
#include "screen_harness.h"

#include <QDirIterator>

namespace {

// The scene opened as its callers open it, with the home and the splash standing in.
struct AboutDevice
{
    // Held by pointer, so the const helpers below can still drive the harness: the constness of
    // the fixture does not reach what the pointer points to.
    std::unique_ptr<ScreenHarness> harness;

    // A test that needs another set of resources passes its directory here, as the missing page
    // test does with an altered copy.
    explicit AboutDevice(QSize window = QSize(375, 667),
                         const QString &resources = QStringLiteral(PELLAMO_RESOURCES_DIR))
        : harness(std::make_unique<ScreenHarness>(window, EditionSettings{}, StartupHooks{}, resources))
    {
        harness->standInFor({SceneNames::home, SceneNames::splash});
        harness->firstRun();
        // The rows depend on the platform: "ios" shows the `config` row and "android" does not. A
        // fixed default gives the same rows on whatever machine runs the tests.
        state().platform = QStringLiteral("ios");
    }

    AppState &state() const { return harness->app().app().state(); }
    const Directories &directories() const { return harness->engine().directories(); }
    // Settings such as the platform, `ubicacion` and the user are put in place by the tests before
    // this call, so that the scene is built from them.
    bool open() const
    {
        return harness->open(SceneNames::aboutPanes, {{QStringLiteral("tipo"), QStringLiteral("about")}});
    }
    // Mind the names: SceneNames::aboutPanes is the accordion, AboutScene, while SceneNames::about
    // is the two-pane AboutPanesScene. The cast gives null when another scene or none stands under
    // the name, and the helpers below use the result unchecked, so open() has to succeed before
    // them.
    AboutScene *scene() const { return dynamic_cast<AboutScene *>(harness->scenes().scene(SceneNames::aboutPanes)); }
    QString current() const { return harness->scenes().currentSceneName(); }

    // The rows shown, a content row as its section's id and "+".
    QStringList rows() const
    {
        // The mark keeps a section's header and its content apart, as both carry the same id. With
        // the terms open the list reads titol, informacion, terminos, terminos+, so the content
        // row is found at index 3.
        QStringList ids;
        for (const AboutSections::Row &row : scene()->shownRows())
            ids.append(row.content ? row.id + QLatin1Char('+') : row.id);
        return ids;
    }
    // Gives -1 for a row not shown at the moment, so callers pass an id that the current state of
    // the accordion shows.
    int indexOf(const QString &id) const { return int(rows().indexOf(id)); }
    // The index is looked up at each tap, because opening or closing a section changes which rows
    // exist and where they lie. A rectangle kept from before an earlier tap could point at another
    // row.
    void tapRow(const QString &id) const { harness->tap(scene()->rowRect(indexOf(id)).center()); }
    void tapBack() const { harness->tap(scene()->backButtonRect().center()); }
    QString pageShown() const
    {
        // The address counts only while a page view exists. An empty result therefore means that
        // no page is on the screen, whatever address the scene may still hold.
        const QString address = scene()->pageAddress().toString();
        return scene()->pageView() ? address : QString();
    }
};

// The rows on iOS with no location and no section open: the state that the fixture starts from,
// and the one that several tests expect to come back to.
const QStringList closedRows{"titol", "informacion", "terminos", "datos", "config"};

} // namespace

// Each test builds its own AboutDevice, so no marker, setting or open section passes from one to
// the next. A slot ending in _data fills the table for the slot of the same name, which Qt runs
// once for each row.
class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFollowTheOpenSection_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all closed") << ""
                                    << "ios" << QStringList{} << closedRows;
        QTest::newRow("no settings row on android")
            << ""
            << "android" << QStringList{} << QStringList{"titol", "informacion", "terminos", "datos"};
        QTest::newRow("location row when the edition names a page")
            << "https://example.org/map"
            << "ios" << QStringList{}
            << QStringList{"titol", "informacion", "terminos", "datos", "localizacion", "config"};
        // Opening a section keeps the rows above it and takes away those below. Here only the
        // title lies above, so terminos, datos and config all go.
        QTest::newRow("information open: only the title above it")
            << ""
            << "ios" << QStringList{"informacion"} << QStringList{"titol", "informacion", "informacion+"};
        QTest::newRow("terms open: rows below it wait")
            << ""
            << "ios" << QStringList{"terminos"} << QStringList{"titol", "informacion", "terminos", "terminos+"};
        QTest::newRow("the open one's row closes it") << ""
                                                      << "ios" << QStringList{"terminos", "terminos"} << closedRows;
        // The order of the taps matters: with datos open, informacion is still shown above it and
        // can be tapped. The other way round datos would be gone from the list and have no row to
        // tap.
        QTest::newRow("a row above opens and closes the other")
            << ""
            << "ios" << QStringList{"datos", "informacion"} << QStringList{"titol", "informacion", "informacion+"};
        // The title row has no section of its own: tapping it with datos open brings back the five
        // closed rows and adds no titol+ row.
        QTest::newRow("the title closes and opens none") << ""
                                                         << "ios" << QStringList{"datos", "titol"} << closedRows;
    }
    void rowsFollowTheOpenSection()
    {
        QFETCH(QString, location);
        QFETCH(QString, platform);
        QFETCH(QStringList, taps);
        QFETCH(QStringList, rows);
        AboutDevice device;
        device.state().settings.ubicacion = location;
        device.state().platform = platform;
        QVERIFY(device.open());
        // Each tap acts on the rows left by the one before, so the second "terminos" of a row
        // falls on the header of the open section and closes it.
        for (const QString &tap : taps)
            device.tapRow(tap);
        QCOMPARE(device.rows(), rows);
    }

    void sectionsShowTheirPages_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("page");
        QTest::newRow("information") << "informacion"
                                     << "images/informacion.html";
        QTest::newRow("terms") << "terminos"
                               << "images/terminos.html";
        // The location's address comes from the settings, not from the resources. It is a loopback
        // address and only the address is compared, so the test needs no page to arrive.
        QTest::newRow("location, from the web") << "localizacion"
                                                << "http://127.0.0.1:9/mapa";
    }
    void sectionsShowTheirPages()
    {
        QFETCH(QString, section);
        QFETCH(QString, page);
        AboutDevice device;
        // Set for every section, not only for the location: without it there would be no
        // localizacion row to tap.
        device.state().settings.ubicacion = QStringLiteral("http://127.0.0.1:9/mapa");
        QVERIFY(device.open());
        // Nothing is open at the start, so the page found after the tap is known to come from it.
        QVERIFY(device.pageShown().isEmpty());
        device.tapRow(section);
        // Only the end is compared, because the pages from the resources have the directory of
        // this build in front of their names.
        QVERIFY2(device.pageShown().endsWith(page), qPrintable(device.pageShown()));
        // The page fills the content row, the rest of the screen.
        const QRectF content = device.scene()->rowRect(device.indexOf(section + QLatin1Char('+')));
        QCOMPARE(content.bottom(), device.harness->stage().safeArea().bottom());
        // The second tap on the same header closes the section, and its page view has to go with
        // it.
        device.tapRow(section);
        QVERIFY(device.pageShown().isEmpty());
    }

    void dataRowsShowTheLastDownload_data()
    {
        QTest::addColumn<QByteArray>("deviceFile");
        QTest::addColumn<qint64>("shown");
        // The expected value is the second line of the file: 1773655200 here, not the C1 before it
        // or the 0 after it.
        QTest::newRow("after a download") << QByteArray("C1\n1773655200\n0\n") << qint64(1773655200);
        QTest::newRow("before the first download") << QByteArray("\n0\n") << qint64(0);
        // With fewer than two lines, as with no file at all, the value falls back to 0 and the row
        // shows what AboutTimes::format gives for 0.
        QTest::newRow("no second line") << QByteArray("C1") << qint64(0);
        QTest::newRow("no file") << QByteArray() << qint64(0);
    }
    void dataRowsShowTheLastDownload()
    {
        QFETCH(QByteArray, deviceFile);
        QFETCH(qint64, shown);
        AboutDevice device;
        // An empty array in the table stands for no file, so nothing is written then; writing it
        // would test an empty file instead.
        if (!deviceFile.isEmpty())
            QVERIFY(WholeFile::write(
                device.directories().filePath(Directories::Base::Caches, FileInfo::deviceFileName()), deviceFile));
        QVERIFY(device.open());
        device.tapRow(QStringLiteral("datos"));
        const QStringList texts = device.harness->texts();
        QVERIFY(texts.contains(text("about_last_updated")));
        QVERIFY(texts.contains(text("about_last_check")));
        // The expected text goes through the same formatter as the scene's, so this checks which
        // value is shown and not how a time is written.
        QVERIFY2(texts.contains(AboutTimes::format(shown)), qPrintable(texts.join(" | ")));
        // This section draws its own texts in the content row and opens no page view.
        QVERIFY(device.pageShown().isEmpty());
    }

    // The tap times are the running sums of the gaps. Five taps in one series set the gesture off,
    // and a tap that comes two or more whole seconds after the last one ends the series.
    void supportGestureCountsQuickTaps_data()
    {
        QTest::addColumn<QList<int>>("gaps"); // ms before each tap of the title row
        QTest::addColumn<bool>("quits");
        // The taps fall at 0, 0.4, 0.8, 1.2 and 1.6 s, which read 0, 0, 0, 1 and 1 on the
        // whole-second clock. The step from 0 to 1 does not end the series.
        QTest::newRow("five quick taps") << QList<int>{0, 400, 400, 400, 400} << true;
        QTest::newRow("four quick taps") << QList<int>{0, 400, 400, 400} << false;
        // The taps fall at 0, 0.4, 2.9, 3.3, 3.7 and 4.1 s. The third reads 2 after a 0 and ends
        // the series, and the three quick taps after it are too few.
        QTest::newRow("a slow tap ends the series without counting")
            << QList<int>{0, 400, 2500, 400, 400, 400} << false;
        // As above, with two taps more at 4.5 and 4.9 s: the five after the slow one, from 3.3 to
        // 4.9 s, make a full series.
        QTest::newRow("five more after a slow tap") << QList<int>{0, 400, 2500, 400, 400, 400, 400, 400} << true;
        // 0, 1.5, 3.0 s read 0, 1, 3 on the whole-second clock: the third comes 2 s later.
        QTest::newRow("taps 1.5 s apart can span two seconds") << QList<int>{0, 1500, 1500, 1500, 1500} << false;
    }
    void supportGestureCountsQuickTaps()
    {
        QFETCH(QList<int>, gaps);
        QFETCH(bool, quits);
        AboutDevice device;
        QVERIFY(device.open());
        // Start the series on a whole second, so the rows' sums read as written.
        device.harness->advance(1000 - device.harness->engine().clock().now() % 1000);
        const QString marker =
            device.directories().filePath(Directories::Base::Caches, QStringLiteral("easterEgg.txt"));
        // The clock moves before the tap, so each gap is the wait ahead of its own tap. The first
        // gap is 0 and leaves the first tap on the whole second set above.
        for (int gap : std::as_const(gaps)) {
            device.harness->advance(gap);
            device.tapRow(QStringLiteral("titol"));
        }
        // The marker file and the request to quit go together: a full series gives both, anything
        // less gives neither.
        QCOMPARE(QFileInfo::exists(marker), quits);
        QCOMPARE(device.harness->quitRequests(), quits ? 1 : 0);
        // Nothing on the screen gives the gesture away.
        QCOMPARE(device.rows(), closedRows);
    }

    // Ten taps 300 ms apart make two full series. The count has to start again after the fifth tap
    // for exactly two requests to quit to come out. The harness only counts the requests, so the
    // scene stays up for the second series.
    void supportGestureRepeatedReplacesTheMarker()
    {
        AboutDevice device;
        QVERIFY(device.open());
        std::optional<QByteArray> first;
        for (int tap = 0; tap < 10; ++tap) {
            device.harness->advance(300);
            device.tapRow(QStringLiteral("titol"));
            // The tap index starts at 0, so 4 is the fifth tap, which completes the first series
            // and writes the marker.
            if (tap == 4)
                first =
                    readFile(device.directories().filePath(Directories::Base::Caches, QStringLiteral("easterEgg.txt")));
        }
        QCOMPARE(device.harness->quitRequests(), 2);
        const std::optional<QByteArray> content =
            readFile(device.directories().filePath(Directories::Base::Caches, QStringLiteral("easterEgg.txt")));
        // Checked before the content is used: the lines below dereference the optional, which
        // needs a value.
        QVERIFY(content);
        QVERIFY(!content->isEmpty());
        QVERIFY(!content->contains('\n'));
        // Equal to its own upper-case form, so the content holds no lower-case letters, whatever
        // it says.
        QCOMPARE(content->toUpper(), *content);
        // Replaced, not added to.
        QCOMPARE(content, first);
    }

    void backAsksForThePoliciesUntilAccepted()
    {
        AboutDevice device;
        // A known user, because the marker written on acceptance begins with the user's code.
        device.state().user = QStringLiteral("C7");
        QVERIFY(device.open());
        device.tapBack();
        QCOMPARE(device.harness->alerts().shown().size(), 1);
        const Alert &question = device.harness->alerts().shown().first();
        QCOMPARE(question.title, text("common_policies"));
        QCOMPARE(question.message, text("request_policies"));
        // The order of the buttons is part of what is checked: answer() takes an index into it, so
        // 0 is read and 1 is yes.
        QCOMPARE(question.buttons, (QStringList{text("action_read"), text("action_yes")}));

        QVERIFY(device.harness->alerts().answer(0)); // read: the user stays to read
        // Leaving comes after a delay, so time has to pass before the check. Looking straight
        // after the answer would find the scene still there in either case.
        device.harness->advance(2000);
        QCOMPARE(device.current(), SceneNames::aboutPanes);
        QVERIFY(!PoliciesMarker::accepted(device.directories()));

        // Reading left no marker, so the same question comes up again.
        device.tapBack();
        QCOMPARE(device.harness->alerts().shown().size(), 2);
        QVERIFY(device.harness->alerts().answer(1));
        // The marker is written on the answer, not on leaving: one millisecond later the file is
        // there while the scene still waits out its delay.
        device.harness->advance(1);
        const std::optional<QByteArray> marker =
            readFile(device.directories().filePath(Directories::Base::Caches, PoliciesMarker::fileName()));
        // The user's code and a 1, each on its own line. A file that could not be read turns into
        // an empty array, so the comparison fails and prints it.
        QCOMPARE(marker.value_or(QByteArray()), QByteArray("C7\n1\n"));
        // With the 1 ms already passed, this stops 9 ms short of the delay, where the scene must
        // still be up. The next step goes 11 ms past it.
        device.harness->advance(AboutScene::leaveDelayMs - 10);
        QCOMPARE(device.current(), SceneNames::aboutPanes);
        device.harness->advance(20);
        device.harness->settle();
        QCOMPARE(device.current(), SceneNames::home);

        // Accepted once, back leaves at once on every later visit.
        QVERIFY(device.open());
        device.tapBack();
        device.harness->settle();
        // The list keeps the questions already answered, so a count still at 2 means that this
        // visit asked nothing.
        QCOMPARE(device.harness->alerts().shown().size(), 2);
        QCOMPARE(device.current(), SceneNames::home);
    }

    // Closing the question without choosing a button accepts nothing: the user stays on the scene
    // and no marker is written, so the next back asks again.
    void dismissingTheQuestionWritesNothing()
    {
        AboutDevice device;
        QVERIFY(device.open());
        device.tapBack();
        QVERIFY(device.harness->alerts().answer(Alerts::Dismissed));
        device.harness->advance(2000);
        QCOMPARE(device.current(), SceneNames::aboutPanes);
        QVERIFY(!PoliciesMarker::accepted(device.directories()));
    }

    // The splash is the target only when both conditions hold: the edition asks for identification
    // and no user is signed in.
    void leavingGoesHomeOrToTheSplash_data()
    {
        QTest::addColumn<bool>("identification");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("target");
        QTest::newRow("this edition: home") << false << "" << SceneNames::home;
        QTest::newRow("identification, nobody signed in: splash") << true << "" << SceneNames::splash;
        QTest::newRow("identification, signed in: home") << true << "C1" << SceneNames::home;
    }
    void leavingGoesHomeOrToTheSplash()
    {
        QFETCH(bool, identification);
        QFETCH(QString, user);
        QFETCH(QString, target);
        AboutDevice device;
        device.state().settings.identification = identification;
        device.state().user = user;
        // With the marker already there, back leaves without the question and its delay, so the
        // row checks the target alone.
        QVERIFY(PoliciesMarker::write(device.directories(), {}));
        QVERIFY(device.open());
        device.tapBack();
        device.harness->settle();
        QCOMPARE(device.current(), target);
    }

    void backKeyLeavesWithoutTheQuestion()
    {
        AboutDevice device;
        // Home is opened first, so that it is the scene before this one when the key is pressed.
        QVERIFY(device.harness->open(SceneNames::home));
        QVERIFY(device.open());
        QVERIFY(device.harness->pressBack());
        device.harness->settle();
        QCOMPARE(device.current(), SceneNames::home);
        QVERIFY(device.harness->alerts().shown().isEmpty());
        // The key neither asks nor accepts in the user's name: with no marker written, the scene's
        // own back button still asks on a later visit.
        QVERIFY(!PoliciesMarker::accepted(device.directories()));
    }

    void resizeKeepsTheOpenSection()
    {
        AboutDevice device;
        QVERIFY(device.open());
        device.tapRow(QStringLiteral("terminos"));
        // Turns the window from portrait to landscape, which changes both the width and the height
        // that the rows are laid out in.
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        QCOMPARE(device.rows(), (QStringList{"titol", "informacion", "terminos", "terminos+"}));
        QVERIFY(device.pageShown().endsWith(QLatin1String("images/terminos.html")));
        // Index 3 is terminos+, the content row in the list compared above. Its bottom and width
        // have to follow the new safe area, not the one that it was opened in.
        const QRectF content = device.scene()->rowRect(3);
        QCOMPARE(content.bottom(), device.harness->stage().safeArea().bottom());
        QCOMPARE(content.width(), device.harness->stage().safeArea().width());
    }

    // This row has no section: the tap hands an address to the opener, which records it here, and
    // the accordion stays closed.
    void settingsRowOpensTheDeviceSettings()
    {
        AboutDevice device;
        QVERIFY(device.open());
        device.tapRow(QStringLiteral("config"));
        QCOMPARE(device.harness->engine().recordingOpener().opened, (QList<QUrl>{QUrl("app-settings:")}));
        QCOMPARE(device.rows(), closedRows);
    }

    void missingPageIsSaidInItsPlace()
    {
        // Declared before the device, so it is destroyed after it: the directory outlives the
        // scene that reads its pages from there.
        QTemporaryDir resources;
        QVERIFY(resources.isValid());
        const QDir source(QStringLiteral(PELLAMO_RESOURCES_DIR));
        QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString copy = resources.filePath(source.relativeFilePath(file));
            // QFile::copy does not create directories, so the path of each copy is made first.
            QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
            QVERIFY(QFile::copy(file, copy));
        }
        // The page is removed from the copy only; the resources that the other tests share keep
        // theirs.
        QVERIFY(QFile::remove(resources.filePath(QStringLiteral("images/terminos.html"))));
        AboutDevice device(QSize(375, 667), resources.path());
        QVERIFY(device.open());
        device.tapRow(QStringLiteral("terminos"));
        QVERIFY(device.pageShown().isEmpty());
        QVERIFY(device.harness->texts().contains(text("error_page_not_available")));
        // The row lies above the open one, so it can still be tapped. Its page has to take the
        // place of the message, not appear beside it.
        device.tapRow(QStringLiteral("informacion"));
        QVERIFY(device.pageShown().endsWith(QLatin1String("images/informacion.html")));
        QVERIFY(!device.harness->texts().contains(text("error_page_not_available")));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    // Saves two pictures for each window size: the closed list and the data section.
    void pictures()
    {
        QFETCH(QSize, window);
        AboutDevice device(window);
        device.state().settings.nomEmpresa = QStringLiteral("Distribuciones Demo");
        // A location makes the localizacion row appear, so the picture shows the longest closed
        // list.
        device.state().settings.ubicacion = QStringLiteral("http://127.0.0.1:9/mapa");
        QVERIFY(WholeFile::write(device.directories().filePath(Directories::Base::Caches, FileInfo::deviceFileName()),
                                 QByteArray("C1\n1773655200\n")));
        QVERIFY(device.open());
        device.harness->settle();
        QVERIFY(device.harness->saveScreen(SceneNames::aboutPanes));
        device.tapRow(QStringLiteral("datos"));
        device.harness->advance(600);
        QVERIFY(device.harness->saveScreen(SceneNames::aboutPanes + QStringLiteral("-data")));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
