// ctest-label: net
#include "startup/user_script.h"

#include "engine/core/error_hook.h"
#include "engine/network/http_transfer.h"
#include "startup_test_support.h"
#include "sync/import_script.h"

#include "http_fixture.h"
#include "http_settled.h"

#include <QtTest>

#include <stdexcept>

using namespace StartupTestSupport;

// The user's import script fetched from a real loopback web folder.
class TestUserScript : public QObject
{
    Q_OBJECT

    ErrorHook m_errors;

private slots:
    void addressOfTheScript_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain code") << QStringLiteral("C001") << QStringLiteral("http://h/ed/users/C001/DurvelPC.dll");
        QTest::newRow("blank and accent are encoded")
            << QStringLiteral("Bar Ñu") << QStringLiteral("http://h/ed/users/Bar%20%C3%91u/DurvelPC.dll");
        QTest::newRow("a separator is refused") << QStringLiteral("a/b") << QString();
        QTest::newRow("a parent segment is refused") << QStringLiteral("..") << QString();
        QTest::newRow("nobody signed in") << QString() << QString();
    }
    void addressOfTheScript()
    {
        QFETCH(QString, user);
        QFETCH(QString, address);
        QCOMPARE(UserScript::scriptUrl(QStringLiteral("http://h/ed/"), user), address);
    }

    void onlyAScriptIsImported_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("imported");
        QTest::newRow("script") << 200 << QStringLiteral("UPDATE articles SET stock=1\r\n") << true;
        QTest::newRow("error page") << 404 << QStringLiteral("<html>Not Found</html>") << false;
        QTest::newRow("server error") << 500 << QStringLiteral("DELETE FROM articles") << false;
        QTest::newRow("empty answer") << 200 << QString() << false;
    }
    void onlyAScriptIsImported()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, imported);
        Launch launch;
        HttpFixture web;
        QVERIFY2(web.start({HttpFixture::route(QStringLiteral("/ed/users/C%201/DurvelPC.dll"), status, body)}),
                 qPrintable(web.errorString()));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("DurvelPC.dll")), "left from before"));

        QStringList importedPaths;
        QPointer<HttpTransfer> transfer = UserScript::fetchUserScript(
            web.url(QStringLiteral("/ed/")).toString(), QStringLiteral("C 1"),
            ImportScript::defaultPath(launch.directories()), [&](const QString &path) { importedPaths << path; },
            m_errors);
        QVERIFY(transfer);
        QTRY_VERIFY(transfer.isNull());
        QCOMPARE(web.requests().size(), 1);
        QCOMPARE(web.requests().first().path, QStringLiteral("/ed/users/C%201/DurvelPC.dll"));
        QCOMPARE(importedPaths,
                 imported ? QStringList{cachesFile(launch.directories(), QStringLiteral("DurvelPC.dll"))}
                          : QStringList{});
        if (imported)
            QCOMPARE(readFile(cachesFile(launch.directories(), QStringLiteral("DurvelPC.dll"))), body.toUtf8());
        else if (status != 200)
            QCOMPARE(readFile(cachesFile(launch.directories(), QStringLiteral("DurvelPC.dll"))),
                     QByteArray("left from before"));
    }

    void theAppFetchesTheSignedInUsersScript()
    {
        Launch launch;
        HttpFixture web;
        QVERIFY2(
            web.start({HttpFixture::route(QStringLiteral("/ed/users/C1/DurvelPC.dll"), 200, QStringLiteral("S1\r\n"))}),
            qPrintable(web.errorString()));
        QStringList imported;
        launch.importScript = [&](const QString &path) { imported << QString::fromUtf8(readFile(path)); };
        Application &app = launch.make();
        app.state().settings.url = web.url(QStringLiteral("/ed/")).toString();
        app.state().user = QStringLiteral("C1");
        app.fetchUserScript();
        QTRY_COMPARE(imported, QStringList{QStringLiteral("S1\r\n")});
    }

    void failingImportIsReported()
    {
        Launch launch;
        HttpFixture web;
        QVERIFY2(web.start({HttpFixture::route(QStringLiteral("/ed/users/C1/DurvelPC.dll"), 200, QStringLiteral("x"))}),
                 qPrintable(web.errorString()));
        QStringList reported;
        ErrorHook errors;
        errors.setHandler([&](const QString &message) { reported << message; });
        QPointer<HttpTransfer> transfer = UserScript::fetchUserScript(
            web.url(QStringLiteral("/ed/")).toString(), QStringLiteral("C1"),
            ImportScript::defaultPath(launch.directories()),
            [](const QString &) { throw std::runtime_error("database is locked"); }, errors);
        QTRY_VERIFY(transfer.isNull());
        QCOMPARE(reported, QStringList{QStringLiteral("database is locked")});
    }

    void unsafeUserCodeAsksNothing()
    {
        Launch launch;
        HttpFixture web;
        QVERIFY2(web.start(), qPrintable(web.errorString()));
        bool called = false;
        QVERIFY(!UserScript::fetchUserScript(
            web.url(QStringLiteral("/ed/")).toString(), QStringLiteral("../admin"),
            ImportScript::defaultPath(launch.directories()), [&](const QString &) { called = true; }, m_errors));
        QTRY_VERIFY(httpRequestsSettled());
        QVERIFY(web.requests().isEmpty());
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestUserScript)
#include "tst_user_script.moc"
