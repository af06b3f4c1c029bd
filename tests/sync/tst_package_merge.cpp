/*
 * Checks how a downloaded package database is merged into the device's own one, table by table.
 * init makes two databases with the same schema, one held open as the device's and one closed as
 * the package; a test writes rows to both through local and package, runs merge, and reads the
 * device's side back as text. A merge deletes the package file, so a test that merges twice has to
 * make a new one in between. The last tests go through importPackage instead, which opens the
 * shared connection and fills the app's data state.
 */
#include "app/app_state.h"
#include "data/data_state.h"
#include "data/database_file.h"
#include "data/db/sql_catalog.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "sync/package_merge.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>
#include <optional>

#include <sqlite3.h>

namespace {

using Connection = DatabaseFile::ScopedConnection;

// A database with the app's own tables, as a first launch (and the back office) make them.
std::unique_ptr<Connection> appDatabase(const QString &path)
{
    // The folder has to exist first, as SQLite creates a missing database file but not its
    // directory.
    QDir().mkpath(QFileInfo(path).path());
    auto connection = std::make_unique<Connection>(path);
    SchemaStep::create(connection->database(), Schema::Holidays::Off);
    SchemaAdditions::apply(connection->database(), Schema::Holidays::Off);
    return connection;
}

// Stops at the first statement that fails and logs it with SQLite's message, so a mistake in a
// test's SQL shows up as itself and not as a wrong merge result.
bool execAll(QSqlDatabase &db, const QStringList &statements)
{
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row starts from two new databases.
// The checks inside the helpers local and package return only from the helper: a failing statement
// marks the test as failed, but the lines after the call still run.
class TestPackageMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesTablesByTheirRule_data();
    void takesTablesByTheirRule();
    void replacedTableTakesPackageColumns();
    void replacedTableMatchesNameCaseForCase();
    void fixesTariffsForSignedInUser();
    void raiseDoesNotAccumulateWhenCopyFails();
    void tariffFixesWhileCopyingMatchTheFixesAfterIt_data();
    void tariffFixesWhileCopyingMatchTheFixesAfterIt();
    void copiedTariffsKeepTheirIndexes();
    void replacedArticlesKeepTheSchemaIndexes_data();
    void replacedArticlesKeepTheSchemaIndexes();
    void replacedArticlesKeepRowsAndIndexesWhateverThePackageIndexes_data();
    void replacedArticlesKeepRowsAndIndexesWhateverThePackageIndexes();
    void leavesTheConnectionsSecureDeleteAsItWas_data();
    void leavesTheConnectionsSecureDeleteAsItWas();
    void zeroesTheReplacedCustomers();
    void leavesTariffsAndOrdersWithNobodySignedIn();
    void mergesFavourites_data();
    void mergesFavourites();
    void takesWeekZeroRoutes();
    void removesBrandHighlightsWithoutArticles_data();
    void removesBrandHighlightsWithoutArticles();
    void unreadablePackageLeavesLocalDatabase();
    void importsOnTheSharedConnection_data();
    void importsOnTheSharedConnection();
    void importKeepsNoPageOfTheMergeCached();
    void importWithoutAMergeFails_data();
    void importWithoutAMergeFails();
    void couponsFollowThePackagesConfiguration_data();
    void couponsFollowThePackagesConfiguration();

private:
    // Statements on the package file, written before the merge.
    void package(const QStringList &statements);
    void local(const QStringList &statements) { QVERIFY(execAll(m_local->database(), statements)); }
    PackageMerge::Outcome merge();
    QStringList column(const QString &sql);
    static QStringList rows(QSqlDatabase &db, const QString &sql);

    // Declared before the connection so that it is destroyed after it: the database must be closed
    // before its folder goes.
    std::optional<TestRoot> m_dir;
    std::unique_ptr<Connection> m_local;
    // Passed to each merge. init leaves only the user set, so a test names just the settings it is
    // about.
    PackageMerge::Settings m_settings;
};

void TestPackageMerge::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_local = appDatabase(DatabaseFile::localPath(m_dir->directories()));
    QVERIFY(m_local->isOpen());
    // The returned connection is dropped at once, which closes the file: the package is a finished
    // database on disk before anyone else opens it.
    appDatabase(DatabaseFile::packagePath(m_dir->directories()));
    m_settings = {};
    m_settings.user = QStringLiteral("U1");
}

void TestPackageMerge::cleanup()
{
    // Closes the database first, since some systems refuse to delete a folder that holds an open
    // file.
    m_local.reset();
    m_dir.reset();
}

void TestPackageMerge::package(const QStringList &statements)
{
    // Lives only for this call, so the package is closed again before the merge reads it. The file
    // must already hold the schema; after a merge, appDatabase has to make it anew first.
    Connection connection(DatabaseFile::packagePath(m_dir->directories()));
    QVERIFY(execAll(connection.database(), statements));
}

PackageMerge::Outcome TestPackageMerge::merge()
{
    return PackageMerge::merge(m_local->database(), DatabaseFile::packagePath(m_dir->directories()), m_settings);
}

QStringList TestPackageMerge::column(const QString &sql)
{
    QStringList values;
    QSqlQuery query(m_local->database());
    // A marker instead of an empty list, because several tests expect no rows and a failing query
    // would otherwise satisfy them. A null value, in contrast, reads as empty text.
    if (!query.exec(sql))
        return {QStringLiteral("<failed>")};
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// Every value of every row, with its type, one text per row.
QStringList TestPackageMerge::rows(QSqlDatabase &db, const QString &sql)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(sql))
        return {QStringLiteral("<failed>")};
    while (query.next()) {
        QStringList values;
        // The type goes with the value so that a number and a text that print alike, such as 2 and
        // '2', count as different.
        for (int i = 0; i < query.record().count(); ++i)
            values.append(QString::fromLatin1(query.value(i).metaType().name()) + u':' + query.value(i).toString());
        rows.append(values.join(u'|'));
    }
    return rows;
}

void TestPackageMerge::takesTablesByTheirRule_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Separates the two rules once the package's table is empty: false means the device's rows go
    // all the same, true means they stay because there is nothing to put in their place.
    QTest::addColumn<bool>("keptWithoutPackageRows");

    QTest::newRow("articles replaced") << "articles"
                                       << "codic_article" << false;
    QTest::newRow("clients replaced") << "clients"
                                      << "codic_client" << false;
    QTest::newRow("statistics replaced") << "ESTADISTIQUES"
                                         << "codic_article" << false;
    // The inserted rows name only the article and leave the tariff code null, so the rules on T1
    // and T5 take none of them away.
    QTest::newRow("tariffs emptied") << "TARIXPRODU"
                                     << "codic_article" << false;
    QTest::newRow("document lines emptied") << "LINDOCS"
                                            << "num_pedido" << false;
    QTest::newRow("document headers emptied, by name") << "CAPDOCS"
                                                       << "num_pedido" << false;
    QTest::newRow("conditions refilled") << "CONDICIONESVENTA"
                                         << "codic_client" << true;
    QTest::newRow("brands refilled") << "MARCAS"
                                     << "codic" << true;
    QTest::newRow("query parameters refilled, by name") << "QUERY_PARAMS"
                                                        << "TYPE" << true;
    QTest::newRow("configuration copied") << "configuration"
                                          << "datempresa" << true;
}

void TestPackageMerge::takesTablesByTheirRule()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, keptWithoutPackageRows);
    // The first arg call fills in table and column and leaves '%3' for the value, so the same
    // template later yields VALUES ('local'), ('package1') and ('package2').
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(table, column);
    const QString read = QStringLiteral("SELECT %2 FROM %1 ORDER BY 1").arg(table, column);

    local({insert.arg(QLatin1String("local"))});
    package({insert.arg(QLatin1String("package1")), insert.arg(QLatin1String("package2"))});
    QVERIFY(merge().merged);
    // The local row is gone and both package rows are there. The method needs this-> because the
    // fetched variable of the same name hides it.
    QCOMPARE(this->column(read), (QStringList{QStringLiteral("package1"), QStringLiteral("package2")}));
    QVERIFY(!QFile::exists(DatabaseFile::packagePath(m_dir->directories())));

    // A package whose table is empty.
    local({QStringLiteral("DELETE FROM ") + table, insert.arg(QLatin1String("local"))});
    // The first merge removed the package file, so this makes a new one with the schema and no
    // rows. The device's table was set back to a single local row just above, as it still held the
    // package's two.
    appDatabase(DatabaseFile::packagePath(m_dir->directories()));
    QVERIFY(merge().merged);
    QCOMPARE(this->column(read), keptWithoutPackageRows ? QStringList{QStringLiteral("local")} : QStringList{});
}

void TestPackageMerge::replacedTableTakesPackageColumns()
{
    local({QStringLiteral("INSERT INTO articles (codic_article) VALUES ('OLD')")});
    package({QStringLiteral("ALTER TABLE articles ADD COLUMN nuevo TEXT"),
             QStringLiteral("INSERT INTO articles (codic_article, nuevo) VALUES ('A1', 'extra')")});
    QVERIFY(merge().merged);
    // The device's table had no column nuevo, so reading it proves that the package's form of the
    // table came along with the rows. A single result also shows that OLD is gone.
    QCOMPARE(column(QStringLiteral("SELECT codic_article || nuevo FROM articles")),
             QStringList{QStringLiteral("A1extra")});
}

void TestPackageMerge::replacedTableMatchesNameCaseForCase()
{
    // SQLite compares table names without regard to case, so renaming clients straight to CLIENTS
    // would clash with itself; the detour over clients_old avoids that.
    local({QStringLiteral("INSERT INTO clients (codic_client) VALUES ('C1')")});
    package({QStringLiteral("ALTER TABLE clients RENAME TO clients_old"),
             QStringLiteral("ALTER TABLE clients_old RENAME TO CLIENTS"),
             QStringLiteral("INSERT INTO CLIENTS (codic_client) VALUES ('C2')")});
    QVERIFY(merge().merged);
    // Zero and not one: C1 is removed as for any replaced table, but C2 is not brought over,
    // because the package's table is looked up by its exact spelling.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM clients")), QStringList{QStringLiteral("0")});
}

void TestPackageMerge::fixesTariffsForSignedInUser()
{
    package({
        QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article, preu, cant_minima) VALUES "
                       "('T1', 'A', 1, 5), ('T5', 'A', 2, 0), "
                       "('T1', 'B', 1, 0), ('T5', 'B', 2, 0), ('T3', 'B', 3, 0), "
                       "('T1', 'C', 1, 0)"),
        QStringLiteral("INSERT INTO articles (codic_article, tarifa1, unidadmedida, unidadmedidaventa) VALUES "
                       "('A', 1, 'UN', 'UN'), ('D', 2.5, 'UN', 'CAJ'), ('E', 4, 'UN', 'UN')"),
        QStringLiteral("INSERT INTO unidadmedida_producto (codic_article, unidadmedida, cantidad) VALUES "
                       "('D', 'CAJ', 6), ('D', 'PAL', 60)"),
    });
    local({QStringLiteral("INSERT INTO CAPVENTA (num_pedido) VALUES ('1')"),
           QStringLiteral("INSERT INTO LINVENTA (num_pedido) VALUES ('1')")});
    // T1 gives way to any other tariff of the article, and then T5 does. A keeps T5 because its T1
    // row goes first; B has T3 and loses both; C has nothing but T1 and keeps it. In the other
    // order A would end with T1.
    QVERIFY(merge().merged);

    // D gets a row of its own because it is sold in another unit than it is priced in: 2.5 x 6 per
    // CAJ makes 15.0, and the PAL quantity plays no part. A and E have equal units and get none.
    // The tariff code is read without IFNULL, so D's is an empty text: a null would have blanked
    // the whole line.
    QCOMPARE(column(QStringLiteral("SELECT codic_article || ':' || codic_tarifa || ':' || preu || ':' || "
                                   "IFNULL(cant_minima, '-') || ':' || IFNULL(unidadmedida, '-') "
                                   "FROM TARIXPRODU ORDER BY 1")),
             (QStringList{QStringLiteral("A:T5:2.0:0.0:-"), QStringLiteral("B:T3:3.0:0.0:-"),
                          QStringLiteral("C:T1:1.0:0.0:-"), QStringLiteral("D::15.0:-:CAJ")}));
    // With a user signed in, the merge also clears the orders kept on the device, headers and
    // lines alike.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM CAPVENTA")), QStringList{QStringLiteral("0")});
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM LINVENTA")), QStringList{QStringLiteral("0")});
}

void TestPackageMerge::raiseDoesNotAccumulateWhenCopyFails()
{
    const QString quantities = QStringLiteral("SELECT cant_minima FROM TARIXPRODU ORDER BY 1");
    package({QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article, cant_minima) VALUES "
                            "('T2', 'A', 5), ('T2', 'A', 0)")});
    QVERIFY(merge().merged);
    // Only minimums above zero are raised, by 0.001: 5 becomes 5.001 and 0 stays 0.
    QCOMPARE(column(quantities), (QStringList{QStringLiteral("0"), QStringLiteral("5.001")}));

    // A package whose tariff rows do not line up with the local table: the local rows stay,
    // and are not raised a second time.
    appDatabase(DatabaseFile::packagePath(m_dir->directories()));
    package(
        {QStringLiteral("ALTER TABLE TARIXPRODU ADD COLUMN sobrante TEXT"),
         QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article, cant_minima) VALUES ('T2', 'B', 7)")});
    const PackageMerge::Outcome outcome = merge();
    QVERIFY(outcome.merged);
    // A step that fails is counted but does not undo the merge, so merged stays true. The extra
    // column leaves the package with one value too many for the local table, and its row B is not
    // copied.
    QVERIFY(outcome.failedSteps > 0);
    // Still 5.001: a raise applied to whatever rows the table holds would have made it 5.002.
    QCOMPARE(column(quantities), (QStringList{QStringLiteral("0"), QStringLiteral("5.001")}));
}

void TestPackageMerge::tariffFixesWhileCopyingMatchTheFixesAfterIt_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("rowsKept");
    // Nine of twelve rows stay. T1 goes for A and B, which have other tariffs, and T5 goes for B,
    // which has T3. A null tariff does not count as another one, so T1 stays for E, and rows
    // without an article are never matched. The minimums cover a fraction, null, a negative, a
    // number given as text and a text that is no number.
    QTest::newRow("first tariff and minimums")
        << "('T1', 'A', 1, 5), ('T5', 'A', 2, 0.5), ('T1', 'B', 1, NULL), ('T5', 'B', 2, -1), "
           "('T3', 'B', 3, '2'), ('T1', 'C', 1, 0), ('T1', 'C', 1.5, 'x'), ('T5', 'D', 2, 3), "
           "(NULL, 'E', 1, 1), ('T1', 'E', 1, 1), ('T1', NULL, 1, 1), ('T3', NULL, 1, 1)"
        << 9;
    QTest::newRow("fifth tariff")
        << "('T5', 'F', 1, 1), ('T1', 'F', 1, 1), ('T5', 'G', 1, 1), (NULL, 'G', 1, 1), ('T5', 'H', 1, 1), "
           "('T3', 'H', 1, 1), ('T1', 'H', 1, 1), ('T5', NULL, 1, 1), ('T3', NULL, 1, 1), ('T5', 'I', 1, 1), "
           "('T5', 'I', 2, 2), ('t5', 'J', 1, 1), ('T3', 'J', 1, 1)"
        << 10;
}

void TestPackageMerge::tariffFixesWhileCopyingMatchTheFixesAfterIt()
{
    QFETCH(QString, values);
    QFETCH(int, rowsKept);
    package(
        {QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article, preu, cant_minima) VALUES ") + values});
    // The merge deletes the package, so the reference has to be built from a copy taken
    // beforehand.
    const QString kept = m_dir->filePath(QStringLiteral("package-copy.sqlite"));
    QVERIFY(QFile::copy(DatabaseFile::packagePath(m_dir->directories()), kept));
    QVERIFY(merge().merged);

    // The same package copied whole, then fixed by deleting and updating the copied rows.
    auto reference = appDatabase(m_dir->filePath(QStringLiteral("reference.sqlite")));
    // Spells the rules out as separate steps on the full table. Their order matters: T5 is judged
    // on what is left after the T1 rows went, and the raise comes last. The cast makes a text such
    // as 'x' count as 0, so it is not raised.
    QVERIFY(
        execAll(reference->database(),
                {QStringLiteral("ATTACH DATABASE '%1' AS bdaux").arg(kept),
                 QStringLiteral("INSERT INTO TARIXPRODU SELECT * FROM bdaux.TARIXPRODU"),
                 QStringLiteral("DELETE FROM TARIXPRODU WHERE codic_tarifa = 'T1' AND codic_article IN "
                                "(SELECT codic_article FROM TARIXPRODU WHERE codic_tarifa <> 'T1')"),
                 QStringLiteral("DELETE FROM TARIXPRODU WHERE codic_tarifa = 'T5' AND codic_article IN "
                                "(SELECT codic_article FROM TARIXPRODU WHERE codic_tarifa <> 'T5')"),
                 QStringLiteral(
                     "UPDATE TARIXPRODU SET cant_minima = cant_minima + 0.001 WHERE CAST(cant_minima AS REAL) > 0")}));
    // Ordering by rowid compares the sequence of the rows as well as their values, so the merge
    // has to keep the package's order.
    const QString all = QStringLiteral("SELECT * FROM TARIXPRODU ORDER BY rowid");
    const QStringList merged = rows(m_local->database(), all);
    // Also keeps the next comparison honest: two failing queries would give equal lists of one
    // marker each.
    QCOMPARE(merged.size(), rowsKept);
    QCOMPARE(merged, rows(reference->database(), all));
}

void TestPackageMerge::copiedTariffsKeepTheirIndexes()
{
    // Made again after the rows: the same indexes, by their own definitions.
    const QString indexes = QStringLiteral("SELECT name || ':' || sql FROM sqlite_master WHERE type = 'index' "
                                           "AND tbl_name = 'tarixprodu' COLLATE NOCASE ORDER BY name");
    const QStringList before = column(indexes);
    // Without any index at the start, the comparison after the merge would hold for a table that
    // lost nothing.
    QVERIFY(!before.isEmpty());
    package({QStringLiteral(
        "INSERT INTO TARIXPRODU (codic_tarifa, codic_article, preu) VALUES ('T1', 'A', 1), ('T3', 'A', 2)")});
    QVERIFY(merge().merged);
    QCOMPARE(column(indexes), before);
    // Shows that the rows were really copied and fixed, so the indexes were compared on a table
    // that had been refilled.
    QCOMPARE(column(QStringLiteral("SELECT codic_tarifa FROM TARIXPRODU")), QStringList{QStringLiteral("T3")});
}

void TestPackageMerge::replacedArticlesKeepTheSchemaIndexes_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("plan");
    // SEARCH means that SQLite looks the value up in an index, where a plain SCAN would read every
    // row. For the description, SCAN with an index means walking it in order, so no sort is
    // needed.
    QTest::newRow("by barcode") << "SELECT * FROM articles WHERE barcode = '84001'"
                                << "SEARCH articles USING INDEX";
    QTest::newRow("by code") << "SELECT * FROM articles WHERE codic_article = 'A1'"
                             << "SEARCH articles USING INDEX";
    QTest::newRow("by description") << "SELECT * FROM articles ORDER BY desc_article"
                                    << "SCAN articles USING INDEX";
}

void TestPackageMerge::replacedArticlesKeepTheSchemaIndexes()
{
    QFETCH(QString, statement);
    QFETCH(QString, plan);
    package(
        {QStringLiteral("INSERT INTO articles (codic_article, barcode, desc_article) VALUES ('A1', '84001', 'one')")});
    QVERIFY(merge().merged);
    QStringList details;
    QSqlQuery query(m_local->database());
    QVERIFY(query.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + statement));
    while (query.next())
        details.append(query.value(QStringLiteral("detail")).toString());
    // One step only: a sort would add a second line to the plan for its temporary tree.
    QCOMPARE(details.size(), 1);
    QVERIFY2(details.first().startsWith(plan), qPrintable(details.first()));
}

void TestPackageMerge::replacedArticlesKeepRowsAndIndexesWhateverThePackageIndexes_data()
{
    // The package's own indexes decide whether their entries are copied with the rows or made
    // again after them; either way the device ends with the schema's indexes over every row.
    QTest::addColumn<QStringList>("packageIndexes");
    // An empty list leaves the package as the schema made it, so both sides have the same indexes.
    // The rows after it change what the package has under the same names, by collation, direction
    // or a WHERE clause.
    QTest::newRow("the schema's indexes") << QStringList();
    QTest::newRow("no indexes") << QStringList{QStringLiteral("DROP INDEX articles1"),
                                               QStringLiteral("DROP INDEX articles3"),
                                               QStringLiteral("DROP INDEX articles4")};
    QTest::newRow("another collation") << QStringList{
        QStringLiteral("DROP INDEX articles1"),
        QStringLiteral("CREATE INDEX articles1 ON articles (codic_article COLLATE NOCASE)")};
    QTest::newRow("another order") << QStringList{
        QStringLiteral("DROP INDEX articles4"),
        QStringLiteral("CREATE INDEX articles4 ON articles (barcode DESC, codic_article)")};
    QTest::newRow("a partial index") << QStringList{
        QStringLiteral("DROP INDEX articles3"),
        QStringLiteral("CREATE INDEX articles3 ON articles (barcode) WHERE barcode > '84002'")};
    // An index the schema does not know must not reach the device: the list of indexes is compared
    // whole afterwards.
    QTest::newRow("an extra unique index")
        << QStringList{QStringLiteral("CREATE UNIQUE INDEX package_codes ON articles (codic_article)")};
}

void TestPackageMerge::replacedArticlesKeepRowsAndIndexesWhateverThePackageIndexes()
{
    QFETCH(QStringList, packageIndexes);
    const QString indexes = QStringLiteral("SELECT name || ':' || sql FROM sqlite_master WHERE type = 'index' "
                                           "AND tbl_name = 'articles' ORDER BY name");
    const QStringList schemaIndexes = column(indexes);
    QVERIFY(schemaIndexes.size() > 3);
    package(packageIndexes
            + QStringList{QStringLiteral("INSERT INTO articles (codic_article, barcode, desc_article) VALUES "
                                         "('A3', '84003', 'three'), ('A1', '84001', 'one'), ('A2', '84002', 'two')")});
    // The package's rows were inserted as A3, A1, A2, so the order of the table differs from the
    // order of its indexes, and entries merely left in row order would show up below.
    QVERIFY(merge().merged);
    QCOMPARE(column(indexes), schemaIndexes);
    // SQLite checks here that each index has its entry for each row and that entries are in order,
    // which comparing definitions cannot tell.
    QCOMPARE(column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    // INDEXED BY makes the statement fail if the index cannot serve it, so the answer surely comes
    // through articles1 and not from reading the table.
    QCOMPARE(
        column(QStringLiteral("SELECT desc_article FROM articles INDEXED BY articles1 WHERE codic_article = 'A2'")),
        QStringList{QStringLiteral("two")});
    // The bound leaves out 84001, and the other two must come back in ascending order, even where
    // the package had this index descending.
    QCOMPARE(column(QStringLiteral("SELECT codic_article FROM articles INDEXED BY articles4 WHERE barcode > '84001' "
                                   "ORDER BY barcode, codic_article")),
             (QStringList{QStringLiteral("A2"), QStringLiteral("A3")}));
}

void TestPackageMerge::leavesTheConnectionsSecureDeleteAsItWas_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("secureDelete");
    // SQLite reads the setting back as a number: 1 for ON, 0 for OFF and 2 for FAST. It belongs to
    // the connection, so a change made for the merge would outlast it.
    QTest::newRow("on") << "ON"
                        << "1";
    QTest::newRow("off") << "OFF"
                         << "0";
    QTest::newRow("fast") << "FAST"
                          << "2";
}

void TestPackageMerge::leavesTheConnectionsSecureDeleteAsItWas()
{
    QFETCH(QString, setting);
    QFETCH(QString, secureDelete);
    local({QStringLiteral("PRAGMA secure_delete = ") + setting});
    package({QStringLiteral("INSERT INTO articles (codic_article) VALUES ('A1')"),
             QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article) VALUES ('T1', 'A1')")});
    QVERIFY(merge().merged);
    QCOMPARE(column(QStringLiteral("PRAGMA secure_delete")), QStringList{secureDelete});
}

void TestPackageMerge::zeroesTheReplacedCustomers()
{
    // Only the catalogue's freed pages are left for its new rows to overwrite: the customers
    // replaced by the package's leave nothing of theirs in the file.
    local({QStringLiteral("PRAGMA secure_delete = ON"),
           QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                          "INSERT INTO clients (codic_client, nom_client, domicili) "
                          "SELECT 'C' || i, 'OLD-CUSTOMER-' || i, hex(zeroblob(40)) FROM n")});
    package({QStringLiteral("INSERT INTO articles (codic_article) VALUES ('A1')"),
             QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article) VALUES ('T1', 'A1')"),
             QStringLiteral("INSERT INTO clients (codic_client, nom_client) VALUES ('C1', 'new name')")});
    QVERIFY(merge().merged);
    QCOMPARE(column(QStringLiteral("SELECT nom_client FROM clients")), QStringList{QStringLiteral("new name")});
    QFile file(DatabaseFile::localPath(m_dir->directories()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the raw file, free pages included, where a query would only see the live rows.
    QVERIFY(!file.readAll().contains("OLD-CUSTOMER-"));
}

void TestPackageMerge::leavesTariffsAndOrdersWithNobodySignedIn()
{
    // Without a user the tariff rows arrive as they are: T1 stays beside T5 and its minimum is
    // still 5.0, not 5.001. The order on the device is kept too.
    m_settings.user.clear();
    package({QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article, cant_minima) VALUES "
                            "('T1', 'A', 5), ('T5', 'A', 0)")});
    local({QStringLiteral("INSERT INTO CAPVENTA (num_pedido) VALUES ('1')")});
    QVERIFY(merge().merged);
    QCOMPARE(column(QStringLiteral("SELECT codic_tarifa || ':' || cant_minima FROM TARIXPRODU ORDER BY 1")),
             (QStringList{QStringLiteral("T1:5.0"), QStringLiteral("T5:0.0")}));
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM CAPVENTA")), QStringList{QStringLiteral("1")});
}

void TestPackageMerge::mergesFavourites_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("localRows");
    QTest::addColumn<QStringList>("expected");

    // Holds a list of the user, one of another user, one without a user and a repeated one, so
    // each rule has a row to act on.
    const QString localRows = QStringLiteral("('L1', 'U1'), ('L2', 'U2'), ('L3', NULL), ('L1', 'U1')");
    // P1 comes twice in the package and ends up once, P2 belongs to another user and is dropped,
    // and P3 has no user and stays.
    QTest::newRow("empty device takes the package's") << "Pellamo"
                                                      << "U1" << QString() << QStringList{"P1:U1", "P3:"};
    // As soon as the device has lists, none of the package's are added; the device's own are still
    // cleared of L2 and of the second L1.
    QTest::newRow("device's own lists win") << "Pellamo"
                                            << "U1" << localRows << QStringList{"L1:U1", "L3:"};
    QTest::newRow("nobody signed in keeps lists without user") << "Pellamo"
                                                               << "" << localRows << QStringList{"L3:"};
    // The company name alone switches the rules off: the repeated L1 and the other user's L2 are
    // both still there.
    QTest::newRow("one edition leaves them alone")
        << "Tivoldra"
        << "U1" << localRows << QStringList{"L1:U1", "L1:U1", "L2:U2", "L3:"};
}

void TestPackageMerge::mergesFavourites()
{
    QFETCH(QString, company);
    QFETCH(QString, user);
    QFETCH(QString, localRows);
    QFETCH(QStringList, expected);
    m_settings.companyName = company;
    m_settings.user = user;
    // Each list has its article of the same name, so both tables must end alike.
    const QString articlesOfLists = QStringLiteral(
        "INSERT INTO FAVORITOS (CODIC_ARTICLE, codi, USUARIO) SELECT NOM, 'F', USUARIO FROM CAPFAVORITOS");
    package({QStringLiteral("INSERT INTO CAPFAVORITOS (NOM, USUARIO) VALUES "
                            "('P1', 'U1'), ('P1', 'U1'), ('P2', 'U2'), ('P3', '')"),
             articlesOfLists});
    // An empty text would leave VALUES without rows, which is no valid SQL. The second statement
    // copies from the first one's table, so it has to come after it.
    if (!localRows.isEmpty())
        local({QStringLiteral("INSERT INTO CAPFAVORITOS (NOM, USUARIO) VALUES ") + localRows, articlesOfLists});

    QVERIFY(merge().merged);
    // IFNULL writes a missing user and an empty one alike, so 'P3:' and 'L3:' stand for either.
    QCOMPARE(column(QStringLiteral("SELECT NOM || ':' || IFNULL(USUARIO, '') FROM CAPFAVORITOS ORDER BY 1")), expected);
    QCOMPARE(column(QStringLiteral("SELECT CODIC_ARTICLE || ':' || IFNULL(USUARIO, '') FROM FAVORITOS ORDER BY 1")),
             expected);
}

void TestPackageMerge::takesWeekZeroRoutes()
{
    // A row of week 0 like the one the package brings, so it has to be replaced and not just added
    // to.
    local({QStringLiteral("INSERT INTO RUTES_SEMANALS (Cliente, Semana) VALUES ('OLD', 0)")});
    // The address column comes with the package's own schema statements.
    package({QStringLiteral("ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion NVARCHAR(20)"),
             QStringLiteral("CREATE TABLE ALTERTABLES (SQL NVARCHAR(100))"),
             QStringLiteral("INSERT INTO ALTERTABLES VALUES "
                            "('ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion NVARCHAR(20)')"),
             QStringLiteral("INSERT INTO RUTES_SEMANALS (Cliente, Semana, Lunes, CodigoDireccion) VALUES "
                            "('C0', 0, 1, 'D1'), ('C1', 1, 1, 'D2')")});
    PackageMerge::Outcome outcome = merge();
    QVERIFY(outcome.merged);
    QVERIFY(outcome.packageHasRoutes);
    // C1 is of week 1 and stays out. Reading CodigoDireccion works only because the statement
    // listed in ALTERTABLES was run on the device's table, which had no such column.
    QCOMPARE(column(QStringLiteral("SELECT Cliente || ':' || Lunes || ':' || CodigoDireccion FROM RUTES_SEMANALS")),
             QStringList{"C0:1:D1"});

    appDatabase(DatabaseFile::packagePath(m_dir->directories()));
    outcome = merge();
    QVERIFY(!outcome.packageHasRoutes);
    // A package without routes still clears those of the device, and the outcome says that it had
    // none.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM RUTES_SEMANALS")), QStringList{"0"});
}

void TestPackageMerge::removesBrandHighlightsWithoutArticles_data()
{
    QTest::addColumn<QString>("articles");
    QTest::addColumn<QStringList>("expected");
    // Highlights of type M go when no article has their brand, as B2 here. B9 has no article
    // either, but its type is F and it stays.
    QTest::newRow("brand without article removed") << "('A1', 'B1')" << QStringList{"B1:M", "B9:F"};
    // NOT IN over a list holding a null matches nothing.
    QTest::newRow("article without brand keeps all")
        << "('A1', 'B1'), ('A2', NULL)" << QStringList{"B1:M", "B2:M", "B9:F"};
}

void TestPackageMerge::removesBrandHighlightsWithoutArticles()
{
    QFETCH(QString, articles);
    QFETCH(QStringList, expected);
    package({QStringLiteral("INSERT INTO articles (codic_article, marca) VALUES ") + articles,
             QStringLiteral("INSERT INTO DESTACADOS (TIPO, CODIGO) VALUES ('M', 'B1'), ('M', 'B2'), ('F', 'B9')")});
    QVERIFY(merge().merged);
    QCOMPARE(column(QStringLiteral("SELECT CODIGO || ':' || TIPO FROM DESTACADOS ORDER BY 1")), expected);
}

void TestPackageMerge::unreadablePackageLeavesLocalDatabase()
{
    // The row that has to survive, as the merge must fail before it touches any table.
    local({QStringLiteral("INSERT INTO articles (codic_article) VALUES ('KEEP')")});
    {
        // The braces close the file, so its bytes are written out before the merge opens it.
        QFile file(DatabaseFile::packagePath(m_dir->directories()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }
    QVERIFY(!merge().merged);
    QCOMPARE(column(QStringLiteral("SELECT codic_article FROM articles")), QStringList{"KEEP"});
    // The package must not stay attached to the connection after the failure, or a later merge
    // would find its name taken.
    QCOMPARE(column(QStringLiteral("SELECT name FROM pragma_database_list")), QStringList{"main"});
}

void TestPackageMerge::importsOnTheSharedConnection_data()
{
    QTest::addColumn<bool>("promotions");
    QTest::newRow("promotions on") << true;
    QTest::newRow("promotions off") << false;
}

void TestPackageMerge::importsOnTheSharedConnection()
{
    QFETCH(bool, promotions);
    AppState app;
    // Points the app at the sandbox, so importPackage finds the same two files that init made
    // there.
    applyStorageLocations(app, m_dir->directories());
    app.user = QStringLiteral("U1");
    app.settings.showPromociones = promotions;
    DataState data;
    local({QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO) VALUES ('LOCAL')")});
    package({QStringLiteral("INSERT INTO RUTES_SEMANALS (Cliente, Semana) VALUES ('C1', 1)"),
             QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO) VALUES ('PACKAGE')")});

    const Status imported = PackageMerge::importPackage(app, data);

    QVERIFY2(imported, imported ? "" : qPrintable(imported.failure().text));
    // The package's only route is of week 1, so a route counts here even if it is not of week
    // zero.
    QVERIFY(data.hasWeeklyRoutes);
    QVERIFY(!QFile::exists(DatabaseFile::packagePath(m_dir->directories())));
    // Read through the test's own connection, so the import's changes must have been committed.
    // With promotions off the device's row stays and the package's is not taken.
    QCOMPARE(column(QStringLiteral("SELECT CODIGO FROM CAPPROMOCIONES")),
             QStringList{promotions ? QStringLiteral("PACKAGE") : QStringLiteral("LOCAL")});
}

// The catalogue reading right after an import would otherwise hold the merge's pages (up to
// the shared connection's large cache) beside the articles it reads.
void TestPackageMerge::importKeepsNoPageOfTheMergeCached()
{
    AppState app;
    applyStorageLocations(app, m_dir->directories());
    app.user = QStringLiteral("U1");
    DataState data;
    package({QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                            "INSERT INTO articles (codic_article, desc_article) "
                            "SELECT 'A' || i, printf('%.300c', 'x') FROM n")});

    const Status imported = PackageMerge::importPackage(app, data);

    QVERIFY2(imported, imported ? "" : qPrintable(imported.failure().text));
    // Confirms that the rows arrived, since an import that did nothing would also leave the cache
    // small. The count is read by the test's own connection and so adds nothing to the cache
    // measured next.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM articles")), QStringList{"4000"}); // some 1.3 MB merged
    int cached = 0;
    int highest = 0; // SQLite keeps none for this figure
    // Asks for the cache of the shared connection alone; the last argument leaves the counters as
    // they are.
    QCOMPARE(sqlite3_db_status(SqlCatalog::handle(data.dbConn), SQLITE_DBSTATUS_CACHE_USED, &cached, &highest, 0),
             SQLITE_OK);
    // The limit is far below the merged size, yet leaves room for the few pages a connection needs
    // for itself.
    QVERIFY2(cached < 100000, qPrintable(QString::number(cached)));
}

void TestPackageMerge::importWithoutAMergeFails_data()
{
    QTest::addColumn<bool>("packageFile");
    QTest::newRow("no package") << false;
    QTest::newRow("a package of other bytes") << true;
}

// The download chain records a package's time only when this says it was merged.
void TestPackageMerge::importWithoutAMergeFails()
{
    QFETCH(bool, packageFile);
    // init made a valid package, so it has to go in both rows before the case is set up.
    QVERIFY(QFile::remove(DatabaseFile::packagePath(m_dir->directories())));
    if (packageFile) {
        QFile file(DatabaseFile::packagePath(m_dir->directories()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    AppState app;
    applyStorageLocations(app, m_dir->directories());
    DataState data;

    QVERIFY(!PackageMerge::importPackage(app, data));
    // A failed import must not announce routes either.
    QVERIFY(!data.hasWeeklyRoutes);
}

void TestPackageMerge::couponsFollowThePackagesConfiguration_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("showCupones");
    QTest::addColumn<QString>("packageMode"); // "-": the package brings no configuration row
    QTest::addColumn<QString>("coupons");
    // The mode in the package's configuration outranks the setting: 'list' brings the coupons
    // although showCupones is false, and 'invisible' in the next row keeps them out although it is
    // true.
    QTest::newRow("a first package that turns them on") << "U1" << false << "list"
                                                        << "PACKAGE";
    QTest::newRow("a package that turns them off") << "U1" << true << "invisible"
                                                   << "LOCAL";
    // The package's row replaces the device's 'list' with an empty mode, and only then does
    // showCupones decide.
    QTest::newRow("the edition's ShowCupones, no mode") << "U1" << true << ""
                                                        << "PACKAGE";
    // Without a row from the package the device's configuration stays, so its 'list' still counts
    // and the coupons come in.
    QTest::newRow("the device's mode, no configuration row") << "U1" << false << "-"
                                                             << "PACKAGE";
    // Both mode and setting would allow the coupons, so it is the missing user that keeps the
    // device's own.
    QTest::newRow("nobody signed in") << "" << true << "list"
                                      << "LOCAL";
}

// The coupon tables come last: the configuration the package brought decides on them, not the
// one the device held before it.
void TestPackageMerge::couponsFollowThePackagesConfiguration()
{
    QFETCH(QString, user);
    QFETCH(bool, showCupones);
    QFETCH(QString, packageMode);
    QFETCH(QString, coupons);
    m_settings.user = user;
    m_settings.showCupones = showCupones;
    const QString addMode = QStringLiteral("ALTER TABLE configuration ADD COLUMN VisualizacionCupon nvarchar(20)");
    // The column is added on both sides so that the configuration rows line up and can be copied.
    // The device always starts with 'list', which makes the 'invisible' row show whose mode was
    // read.
    local({addMode, QStringLiteral("INSERT INTO configuration (ID, VisualizacionCupon) VALUES (1, 'list')"),
           QStringLiteral("INSERT INTO CUPONES (Codigo) VALUES ('LOCAL')")});
    QStringList statements{addMode, QStringLiteral("INSERT INTO CUPONES (Codigo) VALUES ('PACKAGE')")};
    // The marker '-' leaves the package's configuration table empty, which is not the same as a
    // row with an empty mode.
    if (packageMode != QLatin1String("-"))
        statements
            << QStringLiteral("INSERT INTO configuration (ID, VisualizacionCupon) VALUES (1, '%1')").arg(packageMode);
    package(statements);
    QVERIFY(merge().merged);
    // A single code comes back in every case: the coupons are either replaced or left alone, never
    // mixed.
    QCOMPARE(column(QStringLiteral("SELECT Codigo FROM CUPONES")), QStringList{coupons});
}

// The tests need no window, so an application object without a GUI is enough and they run where
// there is no display.
QTEST_GUILESS_MAIN(TestPackageMerge)
#include "tst_package_merge.moc"
