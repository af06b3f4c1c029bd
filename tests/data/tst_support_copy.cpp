/*
 * Builds small SQLite databases in a temporary directory, has SupportCopy write a copy, and
 * compares the copy with its source. Both files are read twice: as raw bytes, which show whatever
 * the file still holds, and through SQL, which shows what a reader of the tables gets. The source
 * must keep its key, so the blanking may touch the copy alone.
 */
#include "data/database_file.h"
#include "data/support_copy.h"
#include "engine/platform/directories.h"

#include "schema_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace SchemaTestSupport;

class TestSupportCopy : public QObject
{
    Q_OBJECT

private:
    // Filled by init() and emptied by cleanup(), which Qt Test runs around each data row too, so
    // the second row can create its tables again. path() may be used only between the two.
    std::optional<TestRoot> m_root;

    QString path(const QString &name) const { return m_root->filePath(name); }

    // A file that can't be opened reads as empty bytes, the same as an empty file.
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }
    void cleanup() { m_root.reset(); }

    void theGatewayKeyIsBlankedInTheCopyOnly_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // SQLite matches table and column names without regard to case, so both spellings name the
        // same secret and both must be blanked.
        QTest::newRow("local spelling") << "configuration"
                                        << "TPV_Clave";
        QTest::newRow("package spelling") << "CONFIGURATION"
                                          << "tpv_clave";
    }
    void theGatewayKeyIsBlankedInTheCopyOnly()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const QString key = QStringLiteral("Gateway-Secret-9f8e7d");
        const QString source = path(QStringLiteral("trestal.sqlite"));
        {
            DatabaseFile::ScopedConnection db(source);
            QVERIFY(exec(
                db.database(),
                QStringLiteral("CREATE TABLE %1 (ID int, TPV_Url nvarchar(500), %2 nvarchar(50))").arg(table, column)));
            QVERIFY(exec(db.database(),
                         QStringLiteral("INSERT INTO %1 VALUES (1, 'https://pay.example', '%2')").arg(table, key)));
            QVERIFY(exec(db.database(), QStringLiteral("CREATE TABLE articles (codic_article)")));
            QVERIFY(exec(db.database(), QStringLiteral("INSERT INTO articles VALUES ('A1')")));
        }
        const QString copy = path(QStringLiteral("_!BDD.sqlite"));
        QVERIFY(SupportCopy::writeBlankedCopy(source, copy));

        // A query can't see this: SQLite may leave an overwritten value in the unused space of a
        // page, where a byte search still finds it.
        QVERIFY(bytesOf(source).contains(key.toUtf8()));
        QVERIFY(!bytesOf(copy).contains(key.toUtf8()));
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral(".part")));
        {
            DatabaseFile::ScopedConnection db(copy);
            // QCOMPARE treats a null and an empty QString as equal, so either NULL or empty text
            // passes here.
            QCOMPARE(scalar(db.database(), QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toString(),
                     QString());
            QCOMPARE(scalar(db.database(), QStringLiteral("SELECT TPV_Url FROM %1").arg(table)).toString(),
                     QStringLiteral("https://pay.example"));
            QCOMPARE(scalar(db.database(), QStringLiteral("SELECT codic_article FROM articles")).toString(),
                     QStringLiteral("A1"));
        }
        DatabaseFile::ScopedConnection original(source);
        QCOMPARE(scalar(original.database(), QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toString(), key);
    }

    void noSourceGivesNoCopy()
    {
        QVERIFY(!SupportCopy::writeBlankedCopy(path(QStringLiteral("missing.sqlite")),
                                               path(QStringLiteral("copy.sqlite"))));
        // Opening a missing SQLite file normally creates it, so a failed copy must not leave an
        // empty source behind either.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing.sqlite"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("copy.sqlite"))));
    }

    void secretColumnsAreKnownInAnyCase()
    {
        QVERIFY(SupportCopy::isSecretConfigurationColumn(QStringLiteral("TPV_CLAVE")));
        QVERIFY(!SupportCopy::isSecretConfigurationColumn(QStringLiteral("TPV_Comercio")));
    }
};

QTEST_GUILESS_MAIN(TestSupportCopy)
#include "tst_support_copy.moc"
