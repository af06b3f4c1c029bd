/*
 * Tests, on real SQLite files, how the tables of an attached package are matched with the local
 * ones, which statements from the package may run locally, and what a guard on the connection
 * refuses. A test first calls attachPackage, which writes the package, applies the schema
 * additions to it and attaches it as bdaux. The code under test then works on the one local
 * connection and reaches the package through that schema name, so nothing can be checked before
 * attaching. Root and connection are made anew for each test and dropped after it.
 */
#include "app/log.h"
#include "data/back_office_sql_guard.h"
#include "data/database_file.h"
#include "data/package_schema_statements.h"
#include "data/package_tables.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "engine/platform/directories.h"

#include "schema_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace SchemaTestSupport;

namespace {

// Kept at namespace scope because a Qt message handler is a plain function pointer and has no
// object to store into. Nothing empties it between tests, so clear it before installing
// captureMessage.
QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages.append(message);
}

// Without detailPart a finding with any detail matches. The table name is compared with regard to
// case and has to be spelled as in the finding: TARIXPRODU, not tarixprodu. A misspelled name
// makes a negated check pass without testing anything.
bool hasFinding(const QList<PackageTables::Finding> &findings, const QString &table, PackageTables::Finding::Kind kind,
                const QString &detailPart = QString())
{
    for (const PackageTables::Finding &finding : findings) {
        if (finding.table == table && finding.kind == kind && finding.detail.contains(detailPart))
            return true;
    }
    return false;
}

} // namespace

class TestPackageTables : public QObject
{
    Q_OBJECT

private:
    // Declared before m_local so that it is destroyed after it: the connection is opened from this
    // root's directories.
    std::optional<TestRoot> m_root;
    std::unique_ptr<DatabaseFile::ScopedConnection> m_local;

    QSqlDatabase &local() { return m_local->database(); }

    // Writes a package file with the given statements, brings it up with the additions (as the
    // merge's first step does) and attaches it to the local connection as bdaux.
    void attachPackage(const QStringList &statements)
    {
        {
            // Lives only in this block, so the file is closed again before the additions open it
            // by its path and before the local connection attaches it.
            DatabaseFile::ScopedConnection package(DatabaseFile::packagePath(m_root->directories()));
            // A failing QVERIFY returns from this helper only. The test is marked as failed, but
            // its body goes on without the attached package.
            for (const QString &sql : statements)
                QVERIFY2(exec(package.database(), sql), qPrintable(sql));
        }
        QVERIFY(SchemaAdditions::applyToFile(DatabaseFile::packagePath(m_root->directories()), Schema::Holidays::Off));
        QSqlQuery attach(local());
        // SQLite takes an expression for the file name here, so the path can be bound and quotes
        // in it need no escaping.
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS bdaux"));
        attach.addBindValue(DatabaseFile::packagePath(m_root->directories()));
        QVERIFY(attach.exec());
    }

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
        m_local = newLocalDatabase(m_root->directories());
    }
    void cleanup()
    {
        // The connection is closed before the root it was opened from goes away.
        m_local.reset();
        m_root.reset();
        // cleanup runs even when a failing check has returned from the test early, so debug output
        // does not stay on for the next test.
        AppLog::setDebugOutputEnabled(false);
    }

    void tableNamesMatchAsTheMergeLooksThemUp_data()
    {
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("packageName");
        // The name the lookup should return, in the package's own spelling: TARIXPRODU finds
        // tarixprodu and CAPDOCS finds CapDocs. An empty name stands for not found.
        QTest::addColumn<QString>("found");

        QTest::newRow("replaced whole, same case") << "articles"
                                                   << "articles"
                                                   << "articles";
        QTest::newRow("replaced whole, other case") << "articles"
                                                    << "Articles"
                                                    << "";
        QTest::newRow("customers in capitals") << "clients"
                                               << "CLIENTS"
                                               << "";
        QTest::newRow("carriers in small letters") << "AGENCIAS"
                                                   << "agencias"
                                                   << "";
        QTest::newRow("copied, other case") << "TARIXPRODU"
                                            << "tarixprodu"
                                            << "tarixprodu";
        QTest::newRow("copied by name, other case") << "CAPDOCS"
                                                    << "CapDocs"
                                                    << "CapDocs";
        QTest::newRow("configuration in capitals") << "configuration"
                                                   << "CONFIGURATION"
                                                   << "CONFIGURATION";
    }
    void tableNamesMatchAsTheMergeLooksThemUp()
    {
        QFETCH(QString, required);
        QFETCH(QString, packageName);
        QFETCH(QString, found);
        // SQLite keeps the case a table was created with although its own lookups ignore it. A
        // difference in case therefore matters only to code that compares the names itself.
        attachPackage({QStringLiteral("CREATE TABLE \"%1\" (a)").arg(packageName)});
        const PackageTables::Requirement *requirement = PackageTables::findRequirement(required);
        QVERIFY(requirement);
        QCOMPARE(PackageTables::findPackageTable(local(), *requirement, QStringLiteral("bdaux")), found);
        // Lookup and check have to agree: the table is reported as Missing exactly when the lookup
        // returns an empty name.
        QCOMPARE(hasFinding(PackageTables::check(local(), QStringLiteral("bdaux")),
                            QString::fromLatin1(requirement->table), PackageTables::Finding::Kind::Missing),
                 found.isEmpty());
    }

    void rowsAreCountedOnlyForCatalogueNames()
    {
        attachPackage({QStringLiteral("CREATE TABLE MARCAS (id, codic, descripcio)"),
                       QStringLiteral("INSERT INTO MARCAS (codic) VALUES ('B1')")});
        QVERIFY(PackageTables::hasRows(local(), QStringLiteral("MARCAS"), QStringLiteral("bdaux")));
        QVERIFY(!PackageTables::hasRows(local(), QStringLiteral("tarixprodu"), QStringLiteral("bdaux"))); // made empty
        // Here and in the next call, SQL stands where a table or schema name belongs. Both must
        // answer false, and the last line shows that articles is still there, as columnNames
        // returns an empty list for a table that does not exist.
        QVERIFY(!PackageTables::hasRows(local(), QStringLiteral("MARCAS LIMIT 0; DROP TABLE articles --"),
                                        QStringLiteral("bdaux")));
        QVERIFY(!PackageTables::hasRows(local(), QStringLiteral("MARCAS"), QStringLiteral("bdaux; DROP")));
        QVERIFY(!columnNames(local(), QStringLiteral("articles")).isEmpty());
    }

    void copiesLineUpAfterTheAdditions()
    {
        // The package starts with at most the first 17 local columns, in local order. Further ones
        // have to come from the additions that attachPackage applies, otherwise check would report
        // ColumnsDiffer for this table.
        QStringList tariff;
        for (const QString &column : columnNames(local(), QStringLiteral("tarixprodu")).mid(0, 17))
            tariff.append(column);
        // The opposite case: the full local column list plus one the local table does not know.
        // That single surplus column has to be reported by name.
        QStringList lines = columnNames(local(), QStringLiteral("lindocs"));
        lines.append(QStringLiteral("extra"));
        attachPackage({QStringLiteral("CREATE TABLE tarixprodu (%1)").arg(tariff.join(u',')),
                       QStringLiteral("CREATE TABLE LINDOCS (%1)").arg(lines.join(u',')),
                       QStringLiteral("CREATE TABLE RUTES_SEMANALS (Cliente, Semana, Lunes, Martes, Miercoles, Jueves, "
                                      "Viernes, Sabado, Domingo, CodigoDireccion)"),
                       QStringLiteral("CREATE TABLE configuration (id, TPV_Clave, VisualizacionCupon)")});
        const QList<PackageTables::Finding> findings = PackageTables::check(local(), QStringLiteral("bdaux"));
        using Kind = PackageTables::Finding::Kind;
        QVERIFY(!hasFinding(findings, QStringLiteral("TARIXPRODU"), Kind::ColumnsDiffer));
        QVERIFY(hasFinding(findings, QStringLiteral("LINDOCS"), Kind::ColumnsDiffer, QStringLiteral("extra")));
        // The routes' address column comes only from the back office: the local table lacks it.
        QVERIFY(hasFinding(findings, QStringLiteral("RUTES_SEMANALS"), Kind::ColumnMissing,
                           QStringLiteral("local: CodigoDireccion")));
        // The detail names the side that lacks the column. CodigoDireccion is in the package's
        // CREATE TABLE, so only the local side may be named.
        QVERIFY(
            !hasFinding(findings, QStringLiteral("RUTES_SEMANALS"), Kind::ColumnMissing, QStringLiteral("package")));
        // JsonIntegro is left out of the CREATE TABLE above and is reported; VisualizacionCupon is
        // in it and is not.
        QVERIFY(
            hasFinding(findings, QStringLiteral("configuration"), Kind::ColumnMissing, QStringLiteral("JsonIntegro")));
        QVERIFY(!hasFinding(findings, QStringLiteral("configuration"), Kind::ColumnMissing,
                            QStringLiteral("VisualizacionCupon")));
        // Tables the additions create in the package count as present and line up.
        QVERIFY(!hasFinding(findings, QStringLiteral("CONDICIONESVENTA"), Kind::Missing));
        QVERIFY(!hasFinding(findings, QStringLiteral("CONDICIONESVENTA"), Kind::ColumnsDiffer));
        // Neither the statements above nor the additions create articles in the package, so it
        // remains missing.
        QVERIFY(hasFinding(findings, QStringLiteral("articles"), Kind::Missing));
    }

    void schemaStatementsAreRecognised_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("schema");

        QTest::newRow("create table") << "CREATE TABLE BARCODES (BARCODE nvarchar(100))" << true;
        QTest::newRow("create table, small letters") << "  create table if not exists x (a)" << true;
        QTest::newRow("create index") << "CREATE INDEX b1 ON BARCODES (BARCODE)" << true;
        QTest::newRow("create unique index") << "CREATE UNIQUE INDEX b2 ON BARCODES (BARCODE)" << true;
        QTest::newRow("add column") << "ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion int" << true;
        // SQLite makes the word COLUMN optional and lets the table name carry a schema and quotes,
        // so this spelling has to be recognised as well.
        QTest::newRow("add without the word column")
            << "alter table main.\"RUTES_SEMANALS\" add CodigoDireccion int" << true;
        // ALTER TABLE counts only when it adds a column; renaming and dropping start with the same
        // words and are refused.
        QTest::newRow("rename") << "ALTER TABLE articles RENAME TO old" << false;
        QTest::newRow("drop column") << "ALTER TABLE articles DROP COLUMN barcode" << false;
        QTest::newRow("drop table") << "DROP TABLE articles" << false;
        QTest::newRow("update") << "UPDATE configuration SET TPV_Clave = 'x'" << false;
        QTest::newRow("attach") << "ATTACH DATABASE 'x' AS y" << false;
        // Starts with CREATE like the accepted rows, so the first word alone cannot decide: what
        // is created counts too.
        QTest::newRow("trigger") << "CREATE TRIGGER t AFTER INSERT ON articles BEGIN DELETE FROM clients; END" << false;
        QTest::newRow("temporary table") << "CREATE TEMP TABLE t (a)" << false;
        QTest::newRow("view") << "CREATE VIEW v AS SELECT 1" << false;
        QTest::newRow("pragma") << "PRAGMA writable_schema = 1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void schemaStatementsAreRecognised()
    {
        QFETCH(QString, sql);
        QFETCH(bool, schema);
        QCOMPARE(PackageSchemaStatements::isSchemaStatement(sql), schema);
    }

    void packageStatementsRunOnlyWhenTheyAreSchemaStatements()
    {
        // Of the eight rows two should run: the added column and BARCODES. DROP and UPDATE are of
        // the wrong kind, the t2 row carries a second statement behind a semicolon, the index bad
        // calls a function in its WHERE, t3 is filled from a SELECT, and the last row is NULL.
        // Doubled quotes are SQL escapes and are stored as single ones.
        attachPackage(
            {QStringLiteral("CREATE TABLE ALTERTABLES (SQL NVARCHAR(100))"),
             QStringLiteral("INSERT INTO ALTERTABLES VALUES "
                            "('ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion int'),"
                            "('CREATE TABLE BARCODES (BARCODE nvarchar(100), CODIC_ARTICLE nvarchar(20), UNIDADMEDIDA "
                            "nvarchar(10))'),"
                            "('DROP TABLE articles'),"
                            "('UPDATE configuration SET TPV_Clave = ''Leaked-Key-1234'''),"
                            "('CREATE TABLE t2 (a); ATTACH DATABASE ''x.db'' AS y'),"
                            "('CREATE INDEX bad ON articles (codic_article) WHERE load_extension(''x'') IS NULL'),"
                            "('CREATE TABLE t3 AS SELECT * FROM pragma_compile_options'),"
                            "(NULL)")});
        capturedMessages.clear();
        AppLog::setDebugOutputEnabled(true);
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const int ran = PackageSchemaStatements::run(local(), QStringLiteral("bdaux"));
        // Put back before the first check, because a failing check returns at once and would leave
        // captureMessage installed.
        qInstallMessageHandler(previous);

        QCOMPARE(ran, 2);
        QVERIFY(columnNames(local(), QStringLiteral("RUTES_SEMANALS")).contains(QStringLiteral("CodigoDireccion")));
        QCOMPARE(columnNames(local(), QStringLiteral("BARCODES")).size(), qsizetype(3));
        QVERIFY(!columnNames(local(), QStringLiteral("articles")).isEmpty());
        // No part of a refused row may run, not even the CREATE TABLE ahead of the semicolon,
        // which would be accepted by itself.
        QVERIFY(columnNames(local(), QStringLiteral("t2")).isEmpty());
        QVERIFY(columnNames(local(), QStringLiteral("t3")).isEmpty());
        QVERIFY(indexColumns(local(), QStringLiteral("bad")).isEmpty());
        const QString output = capturedMessages.join(u'\n');
        QVERIFY2(output.contains(QStringLiteral("not a schema statement: UPDATE")), qPrintable(output));
        // The log may say which kind of statement was refused, but the value that the UPDATE would
        // have written must not appear in it.
        QVERIFY(!output.contains(QStringLiteral("Leaked-Key-1234")));
        // The local routes table now has the column that the routes copy names.
        QVERIFY(!hasFinding(PackageTables::check(local(), QStringLiteral("bdaux")), QStringLiteral("RUTES_SEMANALS"),
                            PackageTables::Finding::Kind::ColumnMissing, QStringLiteral("local")));
    }

    void aPackageWithoutStatementsGetsTheTable()
    {
        // Even without statements of its own the package holds ALTERTABLES, since the additions
        // create it. run then finds the table without rows and returns 0.
        attachPackage({});
        QCOMPARE(PackageSchemaStatements::run(local(), QStringLiteral("bdaux")), 0);
        QCOMPARE(columnNames(local(), QStringLiteral("ALTERTABLES"), QStringLiteral("bdaux")), QStringList({"SQL"}));
    }

    void guardRefusesWhatBackOfficeSqlMustNotDo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("attach") << "ATTACH DATABASE 'other.db' AS other" << false;
        QTest::newRow("detach") << "DETACH DATABASE bdaux" << false;
        QTest::newRow("vacuum into") << "VACUUM INTO 'copy.db'" << false;
        QTest::newRow("extension") << "SELECT load_extension('libevil')" << false;
        QTest::newRow("writing pragma") << "PRAGMA journal_mode = OFF" << false;
        QTest::newRow("schema writing pragma") << "PRAGMA writable_schema = ON" << false;
        QTest::newRow("version pragma") << "PRAGMA user_version = 7" << false;
        QTest::newRow("table info pragma") << "PRAGMA table_info(articles)" << true;
        QTest::newRow("table info function") << "SELECT name FROM pragma_table_info('articles')" << true;
        QTest::newRow("trigger") << "CREATE TRIGGER t AFTER INSERT ON articles BEGIN DELETE FROM articles; END"
                                 << false;
        QTest::newRow("temp trigger") << "CREATE TEMP TRIGGER t BEFORE DELETE ON articles BEGIN SELECT 1; END" << false;
        QTest::newRow("view") << "CREATE VIEW v AS SELECT 1" << false;
        QTest::newRow("temp view") << "CREATE TEMP VIEW v AS SELECT 1" << false;
        QTest::newRow("plain statement") << "CREATE TABLE allowed (a)" << true;
        // The guard is wider than isSchemaStatement and lets changes of data through. USER_STATS
        // has to exist locally, as exec would also fail on an unknown table.
        QTest::newRow("data statement") << "DELETE FROM USER_STATS" << true;
    }
    void guardRefusesWhatBackOfficeSqlMustNotDo()
    {
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        // Needed for the detach row: with bdaux attached, only the guard can make DETACH fail, and
        // the same statement succeeds at the end of the test.
        attachPackage({});
        {
            // Acts on the connection itself for as long as it is in scope, so exec needs no
            // reference to it. An inactive guard is reported here and not as a puzzling result of
            // exec.
            BackOfficeSqlGuard guard(local());
            QVERIFY(guard.isActive());
            QCOMPARE(exec(local(), sql), allowed);
        }
        // Gone with the guard: the app's own statements run again.
        QVERIFY(exec(local(), QStringLiteral("DETACH DATABASE bdaux")));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPackageTables)
#include "tst_package_tables.moc"
