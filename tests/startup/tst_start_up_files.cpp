// ctest-label: net
#include "startup/start_up_files.h"

#include "app/log.h"
#include "startup_test_support.h"

#include <QFile>
#include <QtTest>

using namespace StartupTestSupport;

// The registration form and the store-review list as a launch reads them from a real edition
// folder.
class TestStartUpFiles : public QObject
{
    Q_OBJECT

private slots:
    void registrationForm_data()
    {
        QTest::addColumn<bool>("serve");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("form");
        const QString edition = QStringLiteral("{\"fields\":[{\"id\":\"edition\"}]}");
        QTest::newRow("server's form")
            << true << QByteArray(R"({"fields": [{"id": "shop", "type": "text", "required": true}]})")
            << QStringLiteral("{\"fields\":[{\"id\":\"shop\",\"required\":true,\"type\":\"text\"}]}");
        QTest::newRow("empty fields list") << true << QByteArray(R"({"fields": []})") << edition;
        QTest::newRow("no fields member") << true << QByteArray(R"({"campos": [1]})") << edition;
        QTest::newRow("not JSON") << true << QByteArray("<html>") << edition;
        QTest::newRow("empty file") << true << QByteArray() << edition;
        QTest::newRow("missing file") << false << QByteArray() << edition;
    }
    void registrationForm()
    {
        QFETCH(bool, serve);
        QFETCH(QByteArray, file);
        QFETCH(QString, form);
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        if (serve)
            QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/cliente.json"), file));
        EditionSettings edition = launch.edition();
        edition.regExtraFields = QStringLiteral("{'fields':[{'id':'edition'}]}");
        QCOMPARE(launch.launch(edition).state().settings.regExtraFields, form);
    }

    void reviewList_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("serve");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("inReview");
        QTest::addColumn<bool>("registration");
        QTest::newRow("in review on iOS") << "ios" << true << QByteArray(R"(["1.2.20", "1.2.21"])") << true << false;
        QTest::newRow("in review on Android") << "android" << true << QByteArray(R"(["1.2.21"])") << true << true;
        QTest::newRow("another version") << "ios" << true << QByteArray(R"(["1.2.20"])") << false << true;
        QTest::newRow("a number is no version") << "ios" << true << QByteArray(R"([1.2])") << false << true;
        QTest::newRow("not an array") << "ios" << true << QByteArray(R"({"v": "1.2.21"})") << false << true;
        QTest::newRow("not JSON") << "ios" << true << QByteArray("1.2.21") << false << true;
        QTest::newRow("missing") << "ios" << false << QByteArray() << false << true;
    }
    void reviewList()
    {
        QFETCH(QString, platform);
        QFETCH(bool, serve);
        QFETCH(QByteArray, file);
        QFETCH(bool, inReview);
        QFETCH(bool, registration);
        Launch launch(platform);
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        if (serve)
            QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/version_en_revision.json"), file));
        EditionSettings edition = launch.edition();
        edition.registration = true;
        Application &app = launch.launch(edition);
        QCOMPARE(app.startup().reviewVersion, inReview);
        QCOMPARE(app.state().settings.registration, registration);
        QVERIFY(launch.alerts().shown().isEmpty());
    }

    // The version list and both files come one after the other from the same server: one
    // session (one login) carries all three, and a file the server does not have ends only
    // that session, the next file still arrives.
    void theLaunchAsksForItsFilesInOneSession_data()
    {
        QTest::addColumn<bool>("serveForm");
        QTest::addColumn<int>("logins");
        QTest::newRow("every file there") << true << 1;
        QTest::newRow("no registration form") << false << 2;
    }
    void theLaunchAsksForItsFilesInOneSession()
    {
        QFETCH(bool, serveForm);
        QFETCH(int, logins);
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        const EditionSettings edition = launch.edition();
        QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/ver.dll"), edition.appversion.toUtf8() + "\r\n"));
        if (serveForm)
            QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/cliente.json"),
                                              R"({"fields": [{"id": "shop", "type": "text"}]})"));
        QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/version_en_revision.json"),
                                          "[\"" + edition.appversion.toUtf8() + "\"]"));
        Application &app = launch.launch(edition);

        QVERIFY(app.state().validVersion);
        QVERIFY(app.startup().reviewVersion);
        QCOMPARE(app.state().settings.regExtraFields.contains(QStringLiteral("shop")), serveForm);
        QFile log(AppLog::logFilePath(app.state().directories));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray lines = log.readAll();
        QCOMPARE(lines.count("ftp get "), 3);
        QCOMPARE(lines.count("ftp login "), logins);
        QVERIFY(launch.alerts().shown().isEmpty());
    }
};

QTEST_MAIN(TestStartUpFiles)
#include "tst_start_up_files.moc"
