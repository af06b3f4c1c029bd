// ctest-label: net
#include "startup/statistics_upload.h"

#include "app/log.h"
#include "data/bound_query.h"
#include "data/data_state.h"
#include "data/user_stat.h"
#include "engine/platform/directory_listing.h"
#include "startup_test_support.h"

#include <QSqlQuery>
#include <QtTest>

using namespace StartupTestSupport;

namespace {

bool run(Application &app, const QString &sql, const QVariantList &values = {})
{
    return BoundQuery::run(app.data().dbConn, sql, values, QStringLiteral("test"));
}

QStringList rows(Application &app, const QString &sql)
{
    QStringList values;
    QSqlQuery query(app.data().dbConn);
    if (query.exec(sql)) {
        while (query.next())
            values << query.value(0).toString();
    }
    return values;
}

bool fillRows(Application &app)
{
    return run(app,
               QStringLiteral("INSERT INTO USER_SESSIONS (ID,USUARIO,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION) "
                              "VALUES (20260314080000,?,'20260314','20260314 08:00:00',1,90)"),
               {QStringLiteral("O'Neil")})
        && run(app,
               QStringLiteral("INSERT INTO USER_SESSIONS (ID,USUARIO,FECHA,INICIOCONEXION) "
                              "VALUES (20260314083000,'U1','20260314','20260314 08:30:00')"))
        && run(app,
               QStringLiteral("INSERT INTO USER_STATS (SESSION,FECHA,HORA,ARTICULO,USUARIO,TIPO,CODIGO) "
                              "VALUES (20260314080000,'20260314','20260314 08:01:02','','U1','SCH',?)"),
               {QStringLiteral("it's\r\nmulti")})
        && run(app,
               QStringLiteral("INSERT INTO USER_STATS (SESSION,FECHA,HORA,ARTICULO,USUARIO) "
                              "VALUES (20260314080000,'20260314','20260314 08:01:09','A-7','U1')"));
}

bool fillFavourites(Application &app, bool withArticles)
{
    bool ok = run(app, QStringLiteral("INSERT INTO CAPFAVORITOS (NOM,usuario) VALUES (?, 'U1')"),
                  {QStringLiteral("Lista 'A'")})
        && run(app, QStringLiteral("INSERT INTO CAPFAVORITOS (NOM,usuario) VALUES ('Other', 'U2')"))
        && run(app,
               QStringLiteral(
                   "INSERT INTO FAVORITOS (CODIC_ARTICLE,DESC_ARTICLE,codi,usuario) VALUES ('B1','b','x','U2')"));
    if (withArticles)
        ok = ok
            && run(app,
                   QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE,DESC_ARTICLE,codi,usuario) "
                                  "VALUES ('A1',?,'c1','U1')"),
                   {QStringLiteral("Tomate \"pera\" d'hort")});
    return ok;
}

const QByteArray expectedScript =
    "INSERT INTO USER_SESSIONS (ID,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION,USUARIO) VALUES "
    "(20260314080000,'20260314','20260314 08:00:00',1,'90','O''Neil')\r\n"
    "INSERT INTO USER_SESSIONS (ID,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION,USUARIO) VALUES "
    "(20260314083000,'20260314','20260314 08:30:00',0,'0','U1')\r\n"
    "INSERT INTO USER_STATS (SESSION,FECHA,HORA,ARTICULO,USUARIO,TIPO,CODIGO) VALUES "
    "(20260314080000,'20260314','20260314 08:01:02','','U1','SCH','it''s multi')\r\n"
    "INSERT INTO USER_STATS (SESSION,FECHA,HORA,ARTICULO,USUARIO,TIPO,CODIGO) VALUES "
    "(20260314080000,'20260314','20260314 08:01:09','A-7','U1','','')\r\n"
    "DELETE FROM CAPFAVORITOS WHERE USUARIO='U1'\r\n"
    "DELETE FROM FAVORITOS WHERE USUARIO='U1'\r\n"
    "INSERT INTO CAPFAVORITOS (NOM,USUARIO) VALUES ('Lista ''A''','U1')\r\n"
    "INSERT INTO FAVORITOS (CODIC_ARTICLE,DESC_ARTICLE,CODI,USUARIO) VALUES ('A1','Tomate \"pera\" "
    "d''hort','c1','U1')\r\n";

// The upload's outcome in words, so a failed comparison shows what happened instead.
QString outcome(const Result<StatisticsUpload::Delivery> &result)
{
    if (!result)
        return QStringLiteral("failed: ") + result.failure().text;
    return *result == StatisticsUpload::Delivery::Sent ? QStringLiteral("sent") : QStringLiteral("nothing to send");
}

const QString outcomeSent = QStringLiteral("sent");
const QString outcomeNothingToSend = QStringLiteral("nothing to send");

const QString sentName = QStringLiteral("Pellamo/actions/sessions_20260314100000_U1.dll");

} // namespace

// The statistics upload against a real edition folder: the script as the back office
// receives it, and what stays on the device after success and failure.
class TestStatisticsUpload : public QObject
{
    Q_OBJECT

    static Application &signedIn(Launch &launch)
    {
        Application &app = launch.launch();
        app.state().user = QStringLiteral("U1");
        app.state().session = QStringLiteral("20260314083000");
        launch.now = QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0));
        return app;
    }

private slots:
    void scriptArrivesByteForByte()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Application &app = signedIn(launch);
        QVERIFY(fillRows(app));
        QVERIFY(fillFavourites(app, true));

        QCOMPARE(outcome(app.sendStatistics()), outcomeSent);
        QCOMPARE(launch.server().readFile(sentName), expectedScript);
        QCOMPARE(app.state().session, QStringLiteral("20260314100000"));
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("sessions_20260314100000_U1.dll"))));
        QCOMPARE(readFile(cachesFile(launch.directories(), QStringLiteral("stats.txt"))), QByteArray("20260314"));
        QCOMPARE(rows(app, QStringLiteral("SELECT COUNT(*) FROM USER_STATS")), QStringList{QStringLiteral("0")});
        // The sessions sent are gone; the session that goes on has its row, so its time counts.
        QCOMPARE(rows(app, QStringLiteral("SELECT ID||'|'||USUARIO||'|'||TIEMPOCONEXION FROM USER_SESSIONS")),
                 QStringList{QStringLiteral("20260314100000|U1|0")});
        UserStat::addConnectionTime(app.state(), app.data(), 30);
        QCOMPARE(rows(app, QStringLiteral("SELECT TIEMPOCONEXION FROM USER_SESSIONS")),
                 QStringList{QStringLiteral("30")});

        // The FTP sessions of the launch and the upload were logged without their secrets.
        const QByteArray log = readFile(AppLog::logFilePath(launch.directories()));
        QVERIFY(log.contains("sessions_20260314100000_U1.dll"));
        QVERIFY(!log.contains(launch.server().options().password.toUtf8()));
        QVERIFY(!log.contains(app.state().settings.packageKey.reveal().toUtf8()));
    }

    void failedUploadKeepsTheRows()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Application &app = signedIn(launch);
        QVERIFY(fillRows(app));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("stats.txt")), "20260301"));
        app.state().settings.ftpPass = SecretText(QStringLiteral("wrong"));

        const Result<StatisticsUpload::Delivery> failed = app.sendStatistics();
        QVERIFY(!failed);
        QCOMPARE(failed.failure().kind, Failure::Kind::UnexpectedReply);
        QCOMPARE(launch.server().files().filter(QStringLiteral("sessions_")), QStringList{});
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("sessions_20260314100000_U1.dll"))));
        QCOMPARE(readFile(cachesFile(launch.directories(), QStringLiteral("stats.txt"))), QByteArray("20260301"));
        QCOMPARE(rows(app, QStringLiteral("SELECT COUNT(*) FROM USER_STATS")), QStringList{QStringLiteral("2")});
        QCOMPARE(rows(app, QStringLiteral("SELECT ID FROM USER_SESSIONS ORDER BY ID")),
                 (QStringList{QStringLiteral("20260314080000"), QStringLiteral("20260314083000"),
                              QStringLiteral("20260314100000")}));

        // The next upload carries them, under the new name.
        app.state().settings.ftpPass = launch.edition().ftpPass;
        launch.now = launch.now.addSecs(600);
        QCOMPARE(outcome(app.sendStatistics()), outcomeSent);
        QVERIFY(launch.server()
                    .readFile(QStringLiteral("Pellamo/actions/sessions_20260314101000_U1.dll"))
                    .startsWith(expectedScript.left(expectedScript.indexOf("\r\n") + 2)));
    }

    void unsafeUserCodeWritesNothing()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Application &app = signedIn(launch);
        QVERIFY(fillRows(app));
        app.state().user = QStringLiteral("../../escaped");

        const Result<StatisticsUpload::Delivery> refused = app.sendStatistics();
        QVERIFY(!refused);
        QCOMPARE(refused.failure().kind, Failure::Kind::InvalidRequest);
        QCOMPARE(launch.server().files().filter(QStringLiteral("sessions_")), QStringList{});
        QCOMPARE(rows(app, QStringLiteral("SELECT COUNT(*) FROM USER_STATS")), QStringList{QStringLiteral("2")});
        QVERIFY(!QFile::exists(launch.rootPath(QStringLiteral("escaped.dll"))));
        QVERIFY(!QFile::exists(
            launch.directories().filePath(Directories::Base::Caches, QStringLiteral("../../escaped.dll"))));
    }

    void whatIsSent_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("lists");
        QTest::addColumn<bool>("articles");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sent"); // the file on the server, "" for none
        QTest::addColumn<QByteArray>("firstLine");
        QTest::newRow("nothing to send") << false << false << false << QStringLiteral("U1") << QString()
                                         << QByteArray();
        QTest::newRow("lists without articles send no block")
            << false << true << false << QStringLiteral("U1") << QString() << QByteArray();
        QTest::newRow("favourites alone") << false << true << true << QStringLiteral("U1") << sentName
                                          << QByteArray("DELETE FROM CAPFAVORITOS WHERE USUARIO='U1'\r\n");
        QTest::newRow("nobody signed in")
            << true << false << false << QString() << QStringLiteral("Pellamo/actions/sessions_20260314100000_.dll")
            << expectedScript.left(expectedScript.indexOf("\r\n") + 2);
    }
    void whatIsSent()
    {
        QFETCH(bool, rows);
        QFETCH(bool, lists);
        QFETCH(bool, articles);
        QFETCH(QString, user);
        QFETCH(QString, sent);
        QFETCH(QByteArray, firstLine);
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Application &app = signedIn(launch);
        app.state().user = user;
        if (rows)
            QVERIFY(fillRows(app));
        if (lists)
            QVERIFY(fillFavourites(app, articles));

        QCOMPARE(outcome(app.sendStatistics()), sent.isEmpty() ? outcomeNothingToSend : outcomeSent);
        const QStringList files = launch.server().files().filter(QStringLiteral("sessions_"));
        QCOMPARE(files, sent.isEmpty() ? QStringList{} : QStringList{sent});
        if (!sent.isEmpty())
            QVERIFY(launch.server().readFile(sent).startsWith(firstLine));
        QCOMPARE(app.state().session, QStringLiteral("20260314100000"));
        for (const FileEntry &entry : DirectoryListing::entries(launch.directories().path(Directories::Base::Caches)))
            QVERIFY2(!entry.name.startsWith(QStringLiteral("sessions_")), qPrintable(entry.name));
    }

    void editionWithoutStatistics()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        EditionSettings edition = launch.edition();
        edition.nomEmpresa = QStringLiteral("Tivoldra");
        Application &app = launch.launch(edition);
        app.state().user = QStringLiteral("U1");
        app.state().session = QStringLiteral("20260314083000");
        QVERIFY(fillRows(app));

        QCOMPARE(outcome(app.sendStatistics()), outcomeNothingToSend);
        QCOMPARE(app.state().session, QStringLiteral("20260314083000"));
        // Neither timer runs: no time is added and nothing goes out on the statistics period.
        launch.engine().advance(Application::statisticsTimerMs + 1000);
        QCOMPARE(launch.server().files().filter(QStringLiteral("sessions_")), QStringList{});
        QCOMPARE(rows(app, QStringLiteral("SELECT TIEMPOCONEXION FROM USER_SESSIONS WHERE ID=20260314083000")),
                 QStringList{QStringLiteral("")});
    }

    void timersOnTheVirtualClock()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Application &app = launch.make();
        app.start();
        launch.engine().advance(Application::handOverDelayMs);
        // Nobody signed in: the session timer changes nothing.
        launch.engine().advance(Application::sessionTimerMs);
        QCOMPARE(rows(app, QStringLiteral("SELECT COUNT(*) FROM USER_SESSIONS")), QStringList{QStringLiteral("0")});

        app.state().user = QStringLiteral("U1");
        app.state().session = QStringLiteral("20260314083000");
        UserStat::openSessionRow(app.state(), app.data(), launch.now);
        launch.engine().advance(3 * Application::sessionTimerMs);
        QCOMPARE(rows(app, QStringLiteral("SELECT TIEMPOCONEXION FROM USER_SESSIONS")),
                 QStringList{QStringLiteral("90")});

        launch.now = QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0));
        // Just before the statistics period ends, the session has grown every 30 s.
        launch.engine().advance(Application::statisticsTimerMs - 4 * Application::sessionTimerMs
                                - Application::handOverDelayMs - 1);
        QCOMPARE(rows(app, QStringLiteral("SELECT TIEMPOCONEXION FROM USER_SESSIONS")),
                 QStringList{QStringLiteral("540")});
        QVERIFY(!launch.server().exists(sentName));
        launch.engine().advance(1);
        QVERIFY(launch.server().exists(sentName));
        QVERIFY(launch.server().readFile(sentName).startsWith(
            "INSERT INTO USER_SESSIONS (ID,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION,USUARIO) VALUES "
            "(20260314083000,"));
    }
};

QTEST_MAIN(TestStatisticsUpload)
#include "tst_statistics_upload.moc"
