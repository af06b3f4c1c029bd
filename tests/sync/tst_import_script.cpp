/*
 * Runs ImportScript against a real SQLite file and checks how it rewrites lines, how a run ends
 * and how many statements ran or failed. Before each test init opens a database holding articles
 * A1 and A2; a test writes its script to m_scriptPath, runs it, then reads the tables back over
 * the same connection. Functions ending in _data supply the rows that their namesakes read with
 * QFETCH. The last test leaves that connection aside and imports through importScript with an
 * application state of its own.
 */
#include "app/app_state.h"
#include "data/data_state.h"
#include "data/database_file.h"
#include "sync/import_script.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The UTF-8 byte order mark, joined to the scripts with + because in one literal the escape \xBF
// would swallow the D and E of a following DELETE as further hex digits.
const QByteArray bom("\xEF\xBB\xBF");

} // namespace

class TestImportScript : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rewritesLine_data();
    void rewritesLine();
    void runsEveryLineInOneTransactionAndDeletesFile();
    void missingScriptDoesNothing();
    void guardRefusesHostileStatements_data();
    void guardRefusesHostileStatements();
    void readsOddlyEncodedScripts_data();
    void readsOddlyEncodedScripts();
    void keepsItsOwnTransaction();
    void refusesTransactionStatementsAsWritten_data();
    void refusesTransactionStatementsAsWritten();
    void importsOnTheSharedConnection();

private:
    void writeScript(const QByteArray &text);
    QStringList column(const QString &sql);

    // Optional, since one test object serves all tests and each of them needs a root of its own.
    std::optional<TestRoot> m_dir;
    // Declared after m_dir, so that on destruction too the connection goes before the folder
    // holding its database file.
    std::unique_ptr<DatabaseFile::ScopedConnection> m_connection;
    // Only a path: init creates no file there, and missingScriptDoesNothing relies on that.
    QString m_scriptPath;
};

void TestImportScript::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_connection = std::make_unique<DatabaseFile::ScopedConnection>(m_dir->filePath(QStringLiteral("local.sqlite")));
    QVERIFY(m_connection->isOpen());
    QSqlQuery query(m_connection->database());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE articles (codic_article TEXT, desc_article TEXT)")));
    // The baseline for the expected results: deleting A1 leaves A2 alone, and an untouched table
    // counts 2.
    QVERIFY(query.exec(QStringLiteral("INSERT INTO articles VALUES ('A1', 'one'), ('A2', 'two')")));
    m_scriptPath = m_dir->filePath(QStringLiteral("DurvelPC.dll"));
}

void TestImportScript::cleanup()
{
    // The connection is closed first, because its database file lies in the folder that m_dir
    // stands for.
    m_connection.reset();
    m_dir.reset();
}

void TestImportScript::writeScript(const QByteArray &text)
{
    // Opened without the Text flag, so "\r\n" and NUL bytes reach the disk as given. The file is
    // flushed and closed when the object goes out of scope, before the test calls run.
    QFile file(m_scriptPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Returns the first column of each row as text; a test that needs two fields joins them in SQL
// with || ':' ||.
QStringList TestImportScript::column(const QString &sql)
{
    QStringList values;
    QSqlQuery query(m_connection->database());
    // A failed query yields one odd value instead of an empty list, so a comparison with
    // QStringList() also proves that the query ran.
    if (!query.exec(sql))
        return {QStringLiteral("<failed>")};
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

void TestImportScript::rewritesLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("rewritten");

    QTest::newRow("delete completed") << QByteArray("DELETE articles WHERE codic_article='A1'")
                                      << QByteArray("DELETE FROM articles WHERE codic_article='A1'");
    QTest::newRow("delete from unchanged") << QByteArray("DELETE FROM articles") << QByteArray("DELETE FROM articles");
    // Only the asterisk goes. The blanks on both sides of it stay, hence two of them in the
    // result, and no second FROM is added.
    QTest::newRow("delete * from") << QByteArray("DELETE * FROM articles") << QByteArray("DELETE  FROM articles");
    // The match is case-sensitive. SQLite does not accept the line without FROM, so in a run it
    // counts as failed.
    QTest::newRow("lower case untouched") << QByteArray("delete articles") << QByteArray("delete articles");
    // DELETE has to match as a whole word, or the column name DELETED would be torn apart.
    QTest::newRow("word inside a name") << QByteArray("UPDATE t SET DELETED=1") << QByteArray("UPDATE t SET DELETED=1");
    QTest::newRow("asterisks only") << QByteArray("****") << QByteArray();
    QTest::newRow("leading mark") << bom + "DELETE FROM t" << QByteArray("DELETE FROM t");
    // The mark is dropped even when it is not at the very start, as long as only asterisks stand
    // before it.
    QTest::newRow("mark after asterisks") << "**" + bom + "UPDATE t SET a=1" << QByteArray("UPDATE t SET a=1");
    QTest::newRow("quoted delete kept") << QByteArray("INSERT INTO t VALUES ('DELETE me')")
                                        << QByteArray("INSERT INTO t VALUES ('DELETE me')");
    // A doubled quote inside a literal does not end it: in 'a''*b' the asterisk is still quoted
    // text and must survive.
    QTest::newRow("quoted asterisk kept")
        << QByteArray("INSERT INTO t VALUES ('5*', 'a''*b')") << QByteArray("INSERT INTO t VALUES ('5*', 'a''*b')");
    // The closing quote ends the protection, so a second statement on the same line is completed
    // as well.
    QTest::newRow("after a quote") << QByteArray("INSERT INTO t VALUES ('x'); DELETE t")
                                   << QByteArray("INSERT INTO t VALUES ('x'); DELETE FROM t");
    // FROM goes in before the name and the line end is left alone; the rewrite does not trim.
    QTest::newRow("carriage return kept") << QByteArray("DELETE t\r") << QByteArray("DELETE FROM t\r");
}

void TestImportScript::rewritesLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, rewritten);
    QCOMPARE(ImportScript::rewriteLine(line), rewritten);
}

void TestImportScript::runsEveryLineInOneTransactionAndDeletesFile()
{
    writeScript(bom
                + "DELETE articles WHERE codic_article='A1'\r\n"
                  "***\r\n"
                  "\r\n"
                  "INSERT INTO articles VALUES ('A3', 'DELETE * here')\r\n"
                  "delete articles\r\n"
                  "UPDATE articles SET desc_article='second' WHERE codic_article='A2'\n"
                  "INSERT INTO articles VALUES ('A4', 'last line without end')");

    const ImportScript::Outcome outcome = ImportScript::run(m_connection->database(), m_scriptPath);

    QCOMPARE(outcome.ending, ImportScript::Ending::Committed);
    // The four are the DELETE of A1, the UPDATE and both INSERTs. The line of asterisks and the
    // blank line count neither as executed nor as failed.
    QCOMPARE(outcome.executed, 4);
    QCOMPARE(outcome.failed, 1); // the lower-case line runs as written, and fails
    // A2 is still there, which shows that the lower-case delete removed nothing, and the quoted
    // "DELETE * here" was stored unchanged. ORDER BY 1 sorts by the joined text.
    QCOMPARE(column(QStringLiteral("SELECT codic_article || ':' || desc_article FROM articles ORDER BY 1")),
             (QStringList{QStringLiteral("A2:second"), QStringLiteral("A3:DELETE * here"),
                          QStringLiteral("A4:last line without end")}));
    // If the file stayed, another run on the same path would insert A3 and A4 a second time.
    QVERIFY(!QFile::exists(m_scriptPath));
}

void TestImportScript::missingScriptDoesNothing()
{
    const ImportScript::Outcome outcome = ImportScript::run(m_connection->database(), m_scriptPath);
    QCOMPARE(outcome.ending, ImportScript::Ending::NoScript);
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM articles")), QStringList{QStringLiteral("2")});
}

// These statements reach beyond plain table data: to other database files, connection settings,
// extension code, or triggers and views that stay in the schema.
void TestImportScript::guardRefusesHostileStatements_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::newRow("attach") << QByteArray("ATTACH DATABASE 'other.sqlite' AS other");
    QTest::newRow("vacuum into") << QByteArray("VACUUM INTO 'copy.sqlite'");
    QTest::newRow("writing pragma") << QByteArray("PRAGMA journal_mode=OFF");
    QTest::newRow("extension") << QByteArray("SELECT load_extension('evil')");
    // The trigger body has a semicolon of its own, yet the whole line must count as one failure.
    QTest::newRow("trigger") << QByteArray(
        "CREATE TRIGGER wipe AFTER INSERT ON articles BEGIN DELETE FROM articles; END");
    // Temporary objects are listed in sqlite_temp_master and not in sqlite_master, so they need
    // rows and a check of their own.
    QTest::newRow("temp trigger") << QByteArray(
        "CREATE TEMP TRIGGER wipe AFTER UPDATE ON articles BEGIN DELETE FROM articles; END");
    QTest::newRow("view") << QByteArray("CREATE VIEW v AS SELECT * FROM articles");
    QTest::newRow("temp view") << QByteArray("CREATE TEMP VIEW v AS SELECT * FROM articles");
}

void TestImportScript::guardRefusesHostileStatements()
{
    QFETCH(QByteArray, statement);
    // The refused statement stands between permitted ones, so the test shows both that the import
    // goes on after it and that ALTER TABLE and CREATE TABLE are still allowed.
    writeScript("ALTER TABLE articles ADD COLUMN marca TEXT\n" + statement
                + "\nCREATE TABLE BARCODES (BARCODE TEXT)\nUPDATE articles SET marca='M1'\n");

    const ImportScript::Outcome outcome = ImportScript::run(m_connection->database(), m_scriptPath);

    QCOMPARE(outcome.ending, ImportScript::Ending::Committed);
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(outcome.executed, 3);
    // A single distinct value means that both articles were updated, by a line that comes after
    // the refused one.
    QCOMPARE(column(QStringLiteral("SELECT DISTINCT marca FROM articles")), QStringList{QStringLiteral("M1")});
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("copy.sqlite"))));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("other.sqlite"))));
    // An ATTACH that had got through would add its name to this list.
    QCOMPARE(column(QStringLiteral("SELECT name FROM pragma_database_list")), QStringList{QStringLiteral("main")});
    QCOMPARE(column(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view')")), QStringList());
    QCOMPARE(column(QStringLiteral("SELECT name FROM sqlite_temp_master")), QStringList());
    // The guard ends with the import: the app's own pragmas run again.
    QSqlQuery query(m_connection->database());
    QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 3")));
}

void TestImportScript::readsOddlyEncodedScripts_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("failed");

    // The ñ lies outside ASCII, so a script decoded wrongly would show in the stored description.
    const QString text =
        QStringLiteral("DELETE articles WHERE codic_article='A1'\r\nUPDATE articles SET desc_article='ñ'\r\n");
    QByteArray littleEndian("\xFF\xFE");
    QByteArray bigEndian("\xFE\xFF");
    // Each QChar is one UTF-16 unit. D, 0x0044, becomes 44 00 in little endian and 00 44 in big
    // endian.
    for (const QChar c : text) {
        littleEndian.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        bigEndian.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("utf-16 little endian") << littleEndian << 0;
    QTest::newRow("utf-16 big endian") << bigEndian << 0;
    // The # holds the place of the NUL, because a QByteArray built from a plain literal ends at
    // the first one. Had the line been run up to its NUL, "DELETE articles" would have emptied the
    // table and A2 would be missing.
    QTest::newRow("nul inside a line is skipped, not hung on")
        << QByteArray("DELETE articles WHERE codic_article='A1'\nDELETE articles# WHERE 1\n"
                      "UPDATE articles SET desc_article='ñ'\n")
               .replace('#', '\0')
        << 1;
    // Unlike an empty line, a line holding just a NUL counts as failed. The last line also has no
    // line end.
    QTest::newRow("nul alone on a line")
        << QByteArray("DELETE articles WHERE codic_article='A1'\n#\nUPDATE articles SET desc_article='ñ'")
               .replace('#', '\0')
        << 1;
}

void TestImportScript::readsOddlyEncodedScripts()
{
    QFETCH(QByteArray, script);
    QFETCH(int, failed);
    writeScript(script);

    const ImportScript::Outcome outcome = ImportScript::run(m_connection->database(), m_scriptPath);

    QCOMPARE(outcome.ending, ImportScript::Ending::Committed);
    QCOMPARE(outcome.failed, failed);
    // Whatever the encoding, the same result is due: A1 deleted and A2 described as ñ.
    QCOMPARE(column(QStringLiteral("SELECT codic_article || ':' || desc_article FROM articles")),
             QStringList{QStringLiteral("A2:ñ")});
    QVERIFY(!QFile::exists(m_scriptPath));
}

void TestImportScript::keepsItsOwnTransaction()
{
    // A script that commits in its middle would leave half its statements behind when a
    // later one stops the import.
    writeScript("DELETE articles\nCOMMIT\nBEGIN\nINSERT INTO articles VALUES ('A9', 'nine')\n");

    const ImportScript::Outcome outcome = ImportScript::run(m_connection->database(), m_scriptPath);

    QCOMPARE(outcome.ending, ImportScript::Ending::Committed);
    // DELETE and INSERT run; COMMIT and BEGIN are the two failures, and the import still commits
    // at its own end.
    QCOMPARE(outcome.executed, 2);
    QCOMPARE(outcome.failed, 2);
    QCOMPARE(column(QStringLiteral("SELECT codic_article FROM articles")), QStringList{QStringLiteral("A9")});
}

void TestImportScript::refusesTransactionStatementsAsWritten_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("lower case after blanks") << QByteArray("  commit; INSERT INTO articles VALUES ('A9', 'nine')");
    // If the rollback took effect, it would undo the DELETE before it, and A1 and A2 would be back
    // beside A9.
    QTest::newRow("mixed case after a tab") << QByteArray("\tRollBack;INSERT INTO articles VALUES ('A9', 'nine')");
    // SQLite takes END TRANSACTION as another spelling of COMMIT.
    QTest::newRow("end with its keyword") << QByteArray("End Transaction; INSERT INTO articles VALUES ('A9', 'nine')");
    // Here the refused word is not the first on the line, so looking at line starts alone would
    // miss it.
    QTest::newRow("release after a statement")
        << QByteArray("INSERT INTO articles VALUES ('A9', 'nine'); release sp");
}

// However a line writes them, and whatever else it holds, the statements that would end the
// import's transaction are not run and the rest of the line is.
void TestImportScript::refusesTransactionStatementsAsWritten()
{
    QFETCH(QByteArray, line);
    writeScript("DELETE articles\n" + line + '\n');

    const ImportScript::Outcome outcome = ImportScript::run(m_connection->database(), m_scriptPath);

    QCOMPARE(outcome.ending, ImportScript::Ending::Committed);
    // Counting goes by statement, not by line: two lines give the DELETE and the INSERT as
    // executed and the transaction statement as failed.
    QCOMPARE(outcome.executed, 2);
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(column(QStringLiteral("SELECT codic_article FROM articles")), QStringList{QStringLiteral("A9")});
}

void TestImportScript::importsOnTheSharedConnection()
{
    AppState app;
    // Fills in app.directories and app.databasePath, which the lines below read, so it has to come
    // first.
    applyStorageLocations(app, m_dir->directories());
    // SQLite can create a missing database file but not a missing folder.
    QVERIFY(QDir().mkpath(QFileInfo(app.databasePath).path()));
    DataState data;
    QFile script(ImportScript::defaultPath(app.directories));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE marcas (codic TEXT)\nINSERT INTO marcas VALUES ('B1')\n");
    // Closing writes out the buffered text; the import opens the file by its path and would
    // otherwise find it incomplete.
    script.close();

    const ImportScript::Outcome outcome =
        ImportScript::importScript(app, data, ImportScript::defaultPath(app.directories));

    QCOMPARE(outcome.ending, ImportScript::Ending::Committed);
    QVERIFY(!script.exists());
    // The test itself never opens data.dbConn; the query works because the connection is open once
    // importScript has returned.
    QSqlQuery query(data.dbConn);
    QVERIFY(query.exec(QStringLiteral("SELECT codic FROM marcas")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("B1"));
}

// Creates a QCoreApplication without a GUI; Qt SQL needs an application object to load its
// drivers.
QTEST_GUILESS_MAIN(TestImportScript)
#include "tst_import_script.moc"
