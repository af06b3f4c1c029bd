/*
 * Runs the UserStat functions against a fixture that holds both the application state and a
 * database, then reads the stored rows back as joined text. The state steers what is written: the
 * session, the simulator flag and the company decide whether a usage row appears, and the session
 * picks the row that gains connection time. A session row has to be opened before time can be
 * added to it.
 */
#include "data/user_stat.h"

#include "reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;

namespace {

// Month, hour, minute and second have one digit each, so a missing leading zero would show:
// 9:05:07 must give 090507.
const QDateTime moment(QDate(2026, 3, 14), QTime(9, 5, 7));

// Returns the first column only, so callers join their columns with ||. A query that fails gives
// an empty list, just as one without rows does.
QStringList rows(ReaderFixture &fixture, const QString &sql)
{
    QStringList values;
    QSqlQuery query(fixture.db());
    if (query.exec(sql)) {
        while (query.next())
            values << query.value(0).toString();
    }
    return values;
}

} // namespace

// The usage rows, the session row and the session timer's step on a real local database.
class TestUserStat : public QObject
{
    Q_OBJECT

private slots:
    void sessionNumberIsFourteenDigits()
    {
        QCOMPARE(UserStat::sessionNumber(moment), QStringLiteral("20260314090507"));
    }

    void usageRow_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("simulator");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QStringList>("stored");
        // The empty fourth field is the null QString given to record(). It has to be stored as
        // empty text, because || with a NULL would make the whole line NULL. The quotes in the
        // last field must arrive unchanged.
        const QString row = QStringLiteral("20260314090507|20260314|20260314 09:05:07||U1|SCH|o'clock \"x\"");
        QTest::newRow("recorded as typed")
            << QString() << false << QStringLiteral("20260314090507") << QStringList{row};
        QTest::newRow("no session yet") << QString() << false << QString() << QStringList{};
        QTest::newRow("simulator") << QString() << true << QStringLiteral("20260314090507") << QStringList{};
        QTest::newRow("edition without statistics")
            << QStringLiteral("Tivoldra") << false << QStringLiteral("20260314090507") << QStringList{};
    }
    void usageRow()
    {
        QFETCH(QString, company);
        QFETCH(bool, simulator);
        QFETCH(QString, session);
        QFETCH(QStringList, stored);
        ReaderFixture fixture;
        QVERIFY(fixture.isValid());
        // An empty company keeps the name the fixture starts with.
        if (!company.isEmpty())
            fixture.app.settings.nomEmpresa = company;
        fixture.app.systemIsSimulator = simulator;
        fixture.app.session = session;

        UserStat::record(fixture.app, *fixture.data, QString(), QStringLiteral("SCH"), QStringLiteral("o'clock \"x\""),
                         moment);
        QCOMPARE(rows(fixture,
                      QStringLiteral("SELECT SESSION||'|'||FECHA||'|'||HORA||'|'||ARTICULO||'|'||USUARIO||'|'||"
                                     "TIPO||'|'||CODIGO FROM USER_STATS")),
                 stored);
    }

    void connectionTime_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QStringList>("expected");
        // Two steps of 30 give 0 + 30 + 30 = 60, and U2 replaces U1. The older session keeps its
        // user and its 5.
        QTest::newRow("current session gains time and user")
            << QStringLiteral("20260314090507")
            << QStringList{QStringLiteral("20260314090507|U2|60"), QStringLiteral("20260314080000|OLD|5")};
        QTest::newRow("no session: nothing changes")
            << QString() << QStringList{QStringLiteral("20260314090507|U1|0"), QStringLiteral("20260314080000|OLD|5")};
    }
    void connectionTime()
    {
        QFETCH(QString, session);
        QFETCH(QStringList, expected);
        ReaderFixture fixture;
        QVERIFY(fixture.isValid());
        fixture.app.session = QStringLiteral("20260314090507");
        UserStat::openSessionRow(fixture.app, *fixture.data, moment);
        UserStat::openSessionRow(fixture.app, *fixture.data, moment.addSecs(1)); // the same session: kept
        QVERIFY(fixture.insert(
            QStringLiteral("USER_SESSIONS"),
            {{"ID", QStringLiteral("20260314080000")}, {"USUARIO", QStringLiteral("OLD")}, {"TIEMPOCONEXION", 5}}));
        // One line is expected, so a second row for the same ID would fail here. The start is kept
        // to the minute: 09:05:07 is stored as 09:05:00.
        QCOMPARE(rows(fixture,
                      QStringLiteral("SELECT FECHA||'|'||INICIOCONEXION||'|'||VENTASN FROM USER_SESSIONS "
                                     "WHERE ID=20260314090507")),
                 QStringList{QStringLiteral("20260314|20260314 09:05:00|0")});

        // Set only now, after the row was opened under its own number, so that the empty session
        // meets an existing row it must leave alone.
        fixture.app.session = session;
        fixture.app.user = QStringLiteral("U2");
        UserStat::addConnectionTime(fixture.app, *fixture.data, 30);
        UserStat::addConnectionTime(fixture.app, *fixture.data, 30);
        QCOMPARE(
            rows(fixture,
                 QStringLiteral("SELECT ID||'|'||USUARIO||'|'||TIEMPOCONEXION FROM USER_SESSIONS ORDER BY ID DESC")),
            expected);
    }
};

QTEST_MAIN(TestUserStat)
#include "tst_user_stat.moc"
