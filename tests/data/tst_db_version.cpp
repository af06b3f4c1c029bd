/*
 * Tests DbVersion::update(), which brings a local database up to date in numbered steps and
 * records the finished ones in the table versiones. A test puts a new database into a certain
 * state, such as versions already recorded or a table renamed away, runs the update and reads back
 * the versions, the columns and the log file. The steps continue after the highest recorded
 * number, and one that fails stays unrecorded so that a later call runs it again.
 */
#include "app/log.h"
#include "data/database_file.h"
#include "data/db/db_version.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "engine/platform/directories.h"

#include "schema_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace SchemaTestSupport;

class TestDbVersion : public QObject
{
    Q_OBJECT

private:
    std::optional<TestRoot> m_root;
    std::unique_ptr<DatabaseFile::ScopedConnection> m_connection;

    // The reference belongs to m_connection: it ends with cleanup(), or when another call puts a
    // new connection in its place.
    QSqlDatabase &prepared()
    {
        m_connection = newLocalDatabase(m_root->directories());
        return m_connection->database();
    }

    // Gives the versions in the order they were recorded, not by number. If the query fails,
    // next() returns false and the list stays empty, as for an empty table.
    static QList<int> recorded(QSqlDatabase &db)
    {
        QList<int> versions;
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT version FROM versiones ORDER BY id"));
        while (query.next())
            versions.append(query.value(0).toInt());
        return versions;
    }

    // A log file that cannot be opened, for instance because nothing was ever logged, reads as an
    // empty text.
    QString logText() const
    {
        QFile file(AppLog::logFilePath(m_root->directories()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }
    void cleanup()
    {
        // The connection is closed before the root that holds its database goes away.
        m_connection.reset();
        m_root.reset();
    }

    void stepsRunAfterTheHighestRecorded_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<bool>("recommendedPrice");

        QTest::newRow("none recorded") << QList<int>{} << QList<int>{1, 2} << true;
        // Just step 2 is left to run here, and it is the one that adds PrecioRecomendado to
        // articles.
        QTest::newRow("step 1 recorded") << QList<int>{1} << QList<int>{1, 2} << true;
        QTest::newRow("all recorded") << QList<int>{1, 2} << QList<int>{1, 2} << false;
        // The highest number alone decides: with 2 recorded, step 1 is not run although it is
        // missing.
        QTest::newRow("gap is not filled") << QList<int>{2} << QList<int>{2} << false;
        QTest::newRow("ahead of the list") << QList<int>{7} << QList<int>{7} << false;
    }
    void stepsRunAfterTheHighestRecorded()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(bool, recommendedPrice);
        QSqlDatabase &db = prepared();
        QVERIFY(exec(db, QStringLiteral("CREATE TABLE versiones (id INTEGER PRIMARY KEY, version INTEGER)")));
        for (int version : before)
            QVERIFY(exec(db, QStringLiteral("INSERT INTO versiones (version) VALUES (%1)").arg(version)));

        DbVersion::update(db, AppLog::logFilePath(m_root->directories()));
        QCOMPARE(recorded(db), after);
        QCOMPARE(columnNames(db, QStringLiteral("articles")).contains(QStringLiteral("PrecioRecomendado")),
                 recommendedPrice);
        // A second update must find nothing to do; a step run twice would show up as a repeated
        // number.
        DbVersion::update(db, AppLog::logFilePath(m_root->directories()));
        QCOMPARE(recorded(db), after);
    }

    void aColumnThatExistsCountsAsDone()
    {
        QSqlDatabase &db = prepared();
        // SQLite ignores case in column names, so step 2 cannot add its column next to this one.
        // It must still be recorded, and without a log entry.
        QVERIFY(exec(db, QStringLiteral("ALTER TABLE articles ADD COLUMN PRECIORECOMENDADO")));
        DbVersion::update(db, AppLog::logFilePath(m_root->directories()));
        QCOMPARE(recorded(db), QList<int>({1, 2}));
        QCOMPARE(columnInfo(db, QStringLiteral("LinVentaTemp")).at(70).type, QStringLiteral("nvarchar(10)"));
        QVERIFY(!QFileInfo::exists(AppLog::logFilePath(m_root->directories())));
    }

    void aFailedStepIsLoggedAndRunsAgain()
    {
        QSqlDatabase &db = prepared();
        // Step 2 loses the table it alters while step 1 does not need it, so 1 is recorded and 2
        // is not.
        QVERIFY(exec(db, QStringLiteral("ALTER TABLE articles RENAME TO articles_away")));
        DbVersion::update(db, AppLog::logFilePath(m_root->directories()));
        QCOMPARE(recorded(db), QList<int>({1}));
        const QString log = logText();
        QVERIFY2(log.contains(QStringLiteral("db_version > step 2 failed")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("step 1")));

        // The next start, on a store that has its table again, runs it.
        QVERIFY(exec(db, QStringLiteral("ALTER TABLE articles_away RENAME TO articles")));
        DbVersion::update(db, AppLog::logFilePath(m_root->directories()));
        QCOMPARE(recorded(db), QList<int>({1, 2}));
        QVERIFY(columnNames(db, QStringLiteral("articles")).contains(QStringLiteral("PrecioRecomendado")));
    }

    void aClosedConnectionChangesNothing()
    {
        // A default-constructed QSqlDatabase is not open, and the update has to return without
        // using it.
        QSqlDatabase closed;
        DbVersion::update(closed, AppLog::logFilePath(m_root->directories()));
        QSqlDatabase &db = prepared();
        QCOMPARE(DbVersion::highestRecordedStep(db), 0);
        QVERIFY(columnNames(db, QStringLiteral("versiones")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDbVersion)
#include "tst_db_version.moc"
