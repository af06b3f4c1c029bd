// ctest-label: net
#include "startup/version_gate.h"

#include "lang/lang.h"
#include "scripted_server.h"
#include "startup_test_support.h"
#include "sync/ftp_connection.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace StartupTestSupport;

// The version gate: the list's line rules, and whole launches against a real edition folder.
class TestVersionGate : public QObject
{
    Q_OBJECT

private slots:
    void lineRules_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("listed");
        QTest::newRow("listed on the second line") << QByteArray("1.2.20\n1.2.21\n") << true;
        QTest::newRow("last line without line end") << QByteArray("1.2.20\n1.2.21") << true;
        QTest::newRow("not listed") << QByteArray("1.2.19\n1.2.20\n") << false;
        QTest::newRow("trailing blank") << QByteArray("1.2.21 \n") << false;
        QTest::newRow("leading blank") << QByteArray(" 1.2.21\n") << false;
        QTest::newRow("CR LF lines") << QByteArray("1.2.20\r\n1.2.21\r\n") << true;
        QTest::newRow("two CRs are not one line end") << QByteArray("1.2.21\r\r\n") << false;
        QTest::newRow("a longer version") << QByteArray("1.2.211\n") << false;
        QTest::newRow("empty list") << QByteArray() << false;
    }
    void lineRules()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, listed);
        QCOMPARE(VersionGate::isVersionListed(list, QStringLiteral("1.2.21")), listed);
    }

    void launchThroughTheGate_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("serveList");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("alertTitles");
        QTest::addColumn<int>("splashOpenings");

        const QString version = QStringLiteral("error_app_version");
        const QString network = QStringLiteral("error_network");
        QTest::newRow("listed") << true << true << QByteArray("1.2.20\n1.2.21\n") << true << QStringList{} << 1;
        QTest::newRow("CR LF file") << true << true << QByteArray("1.2.21\r\n") << true << QStringList{} << 1;
        QTest::newRow("not listed") << true << true << QByteArray("1.2.20\n") << false << QStringList{version} << 1;
        QTest::newRow("trailing blank") << true << true << QByteArray("1.2.21 \n") << false << QStringList{version}
                                        << 1;
        QTest::newRow("empty file") << true << true << QByteArray() << false << QStringList{version} << 1;
        QTest::newRow("missing file") << true << false << QByteArray() << true << QStringList{} << 1;
        QTest::newRow("no network") << false << true << QByteArray("1.2.21\n") << false << QStringList{network, network}
                                    << 0;
    }
    void launchThroughTheGate()
    {
        QFETCH(bool, network);
        QFETCH(bool, serveList);
        QFETCH(QByteArray, list);
        QFETCH(bool, valid);
        QFETCH(QStringList, alertTitles);
        QFETCH(int, splashOpenings);

        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        if (serveList)
            QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/ver.dll"), list));
        launch.network = network;
        Application &app = launch.launch();

        QCOMPARE(app.state().validVersion, valid);
        QStringList titles;
        for (const Alert &alert : launch.alerts().shown())
            titles << alert.title;
        QStringList expected;
        for (const QString &key : alertTitles)
            expected << Lang::text(key);
        QCOMPARE(titles, expected);
        QCOMPARE(launch.splash.openings.size(), splashOpenings);
        if (splashOpenings > 0)
            QCOMPARE(launch.splash.openings.first().value(QStringLiteral("validVersion")).toBool(), valid);
        // The store is prepared only behind a valid version.
        QCOMPARE(QFile::exists(app.state().databasePath), valid);
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("ver.dll"))));

        // Whatever alert stands, its answer ends the app.
        if (!alertTitles.isEmpty()) {
            QCOMPARE(launch.quitCount, 0);
            QVERIFY(launch.alerts().answer(0));
            QCOMPARE(launch.quitCount, 1);
        }
    }

    // A run without a back office says so once, names the way to configure one, and loads
    // nothing: no gate, no splash, no store.
    void noBackOfficeIsSaidOnceInsteadOfTheLoad()
    {
        Launch launch;
        Application &app = launch.make(EditionSettings());
        const QString text = app.reportNoBackOffice();
        launch.engine().advance(Application::handOverDelayMs + 10);

        QCOMPARE(text, Lang::text(QStringLiteral("error_no_back_office")));
        QVERIFY2(text.contains(QStringLiteral("PELLAMO_DEPLOYMENT")), qPrintable(text));
        QCOMPARE(launch.alerts().shown().size(), 1);
        QCOMPARE(launch.alerts().shown().first().message, text);
        QCOMPARE(launch.splash.openings.size(), 0);
        QVERIFY(app.state().databasePath.isEmpty() || !QFile::exists(app.state().databasePath));
        QCOMPARE(launch.quitCount, 0);
        QVERIFY(launch.alerts().answer(0));
        QCOMPARE(launch.quitCount, 1);
    }

    // A server that takes the connection and never answers holds the load for the FTP budget
    // at most, whatever each try's time-out; then the load goes on as with no version list.
    void aSilentServerHoldsTheLoadOnlyForTheBudget()
    {
        ScriptedServer silent;
        silent.stall(30);
        QVERIFY2(silent.start(), qPrintable(silent.errorString()));
        Launch launch;
        launch.ftpBudget = 1s; // each of the tries alone may take 5 s
        EditionSettings settings = launch.edition();
        settings.ftpPort = silent.port();

        QElapsedTimer clock;
        clock.start();
        Application &app = launch.launch(settings);
        const qint64 frozenMs = clock.elapsed();

        // Without the budget the tries' own time-outs would hold the load for 10 s or more; the
        // bound is that, not a speed goal, so a loaded machine does not fail it.
        QVERIFY2(frozenMs < 9000, qPrintable(QString::number(frozenMs)));
        QVERIFY(app.state().validVersion);
        QVERIFY(launch.alerts().shown().isEmpty());
        QCOMPARE(launch.splash.openings.size(), 1);
        QVERIFY(QFile::exists(app.state().databasePath));
    }

    // The budget holds the launch only: what the app asks once it has handed over (a sign-in,
    // an order, the statistics) gets each try's own time-out, however long the app has run.
    void triesAfterTheLaunchHaveTheirOwnTimeOut()
    {
        Launch launch;
        launch.ftpBudget = 300ms;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Application &app = launch.launch();
        QVERIFY(app.state().validVersion);
        // The launch's budget is spent (it runs on the real clock, as the FTP sessions do).
        QVERIFY(app.startup().ftpDeadline);
        QTRY_VERIFY_WITH_TIMEOUT(app.startup().ftpDeadline->hasExpired(), 10000);

        // A server slower to greet than anything left of the budget.
        const QByteArray user = launch.server().options().user.toUtf8();
        const QByteArray password = launch.server().options().password.toUtf8();
        ScriptedServer late;
        late.stall(0.2)
            .login(user, password)
            .expect("size Pellamo/docs/late.txt")
            .reply("213 3")
            .expect("quit")
            .reply("221 bye");
        QVERIFY2(late.start(), qPrintable(late.errorString()));
        app.state().settings.ftpPort = late.port();
        const Result<bool> there = app.startup().ftp().exists(QStringLiteral("Pellamo/docs/late.txt"));
        QVERIFY2(there.ok(), there.ok() ? "" : qPrintable(there.failure().text));
        QVERIFY(*there);
        QVERIFY2(late.waitForEnd(), late.transcript().constData());
    }

    void invalidVersionOpensTheSplashDuringTheLoad()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/ver.dll"), "0.9\n"));
        launch.make().start();
        // Before any time has passed: the splash is up, the exit alert over it.
        QCOMPARE(launch.splash.openings.size(), 1);
        QCOMPARE(launch.alerts().shown().size(), 1);
        QCOMPARE(launch.alerts().shown().first().buttons, QStringList{Lang::text(QStringLiteral("action_exit"))});
        launch.engine().advance(1000);
        QVERIFY(!QFile::exists(launch.app().state().databasePath));
        QCOMPARE(launch.splash.openings.size(), 1);
    }

    void validVersionOpensTheSplashOnlyAfterTheHandOver()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        launch.make().start();
        QCOMPARE(launch.splash.openings.size(), 0);
        launch.engine().advance(Application::handOverDelayMs - 1);
        QCOMPARE(launch.splash.openings.size(), 0);
        launch.engine().advance(1);
        QCOMPARE(launch.splash.openings.size(), 1);
        QVERIFY(launch.splash.openings.first().value(QStringLiteral("validVersion")).toBool());
    }
};

QTEST_MAIN(TestVersionGate)
#include "tst_version_gate.moc"
