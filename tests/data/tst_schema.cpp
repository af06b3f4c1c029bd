/*
 * Checks the tables of the app's SQLite files, both new ones and ones left by earlier versions.
 * Schema describes the final shape, while SchemaStep, SchemaAdditions and DbVersion are the steps
 * that bring a file to it; the tests compare what the steps build with the description, and the
 * description with literal values. init makes a fresh root directory for each test row, and
 * cleanup closes the database before dropping that root. Tests that need a complete database call
 * newDatabase, and those that build their own tables call openLocal. A change to a table usually
 * touches the description, a list of steps and the literal numbers here.
 */
#include "app/log.h"
#include "data/database_file.h"
#include "data/db/db_version.h"
#include "data/db/sql_catalog.h"
#include "data/schema_additions.h"
#include "data/schema_description.h"
#include "data/schema_step.h"
#include "engine/platform/directories.h"

#include "schema_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace SchemaTestSupport;

namespace {

// Names in the order of the description, covering the columns made with the table as well as those
// that later steps add.
QStringList describedColumns(const Schema::Table &table)
{
    QStringList names;
    for (const Schema::Column &column : table.columns)
        names.append(QString::fromLatin1(column.name));
    return names;
}

// The description keeps an index's columns as one text, separated by a comma and a blank. Without
// the blank the split would not happen and the comparison would see a single name.
QStringList describedIndexColumns(const Schema::Index &index)
{
    return QString::fromLatin1(index.columns).split(QStringLiteral(", "));
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private:
    // An optional, so that init can build a new root for each test and cleanup can destroy it at a
    // chosen moment.
    std::optional<TestRoot> m_root;
    // Owns the open connection. The references handed out by db(), openLocal() and newDatabase()
    // point into it, so they end when it is replaced or reset. It is declared after m_root and is
    // therefore destroyed before it.
    std::unique_ptr<DatabaseFile::ScopedConnection> m_connection;

    // Needs a connection: before openLocal or newDatabase has run in the current test,
    // m_connection is null.
    QSqlDatabase &db() { return m_connection->database(); }

    // For tests that make the tables themselves, in a state that newDatabase would already have
    // gone past. Assigning m_connection destroys the connection held before.
    QSqlDatabase &openLocal()
    {
        m_connection = openLocalDatabase(m_root->directories());
        return db();
    }

    // A first launch, then the numbered steps of the next start.
    QSqlDatabase &newDatabase(Schema::Holidays holidays = Schema::Holidays::Off)
    {
        // The holiday setting matters in this first part alone. The numbered steps then work on
        // the same open connection, with a log path that comes from the test's own directories.
        m_connection = newLocalDatabase(m_root->directories(), holidays);
        DbVersion::update(db(), AppLog::logFilePath(m_root->directories()));
        return db();
    }

private Q_SLOTS:
    // Runs before each test row, so no row sees a file that another one wrote. If the root is not
    // valid, the check fails here and Qt Test skips the test function.
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }
    void cleanup()
    {
        // The order matters: the database file lies below the root, so its connection has to be
        // closed before the root goes away.
        m_connection.reset();
        m_root.reset();
    }

    // Both files have the same name and differ in the folder alone, so mixing up the two paths
    // would go unnoticed by name.
    void filesLiveInTheCachesDirectory()
    {
        const QString caches = m_root->directories().path(Directories::Base::Caches);
        QCOMPARE(DatabaseFile::localPath(m_root->directories()), caches + QStringLiteral("/database/trestal.sqlite"));
        QCOMPARE(DatabaseFile::packagePath(m_root->directories()), caches + QStringLiteral("/trestal.sqlite"));
    }

    void openingWithoutTheFolderCreatesNothing()
    {
        // SQLite creates a missing file when it opens a database, but not a missing folder. The
        // "database" folder does not exist yet, so opening must fail and leave nothing behind. A
        // local connection is used, and m_connection stays null.
        DatabaseFile::ScopedConnection connection(DatabaseFile::localPath(m_root->directories()));
        QVERIFY(!connection.isOpen());
        QVERIFY(!QFileInfo::exists(DatabaseFile::localPath(m_root->directories())));
    }

    // Every table, column (name, case, declared type, order) and index of the description is
    // in a new file, and the file holds nothing else.
    void newDatabaseHasTheDescribedShape()
    {
        QSqlDatabase &database = newDatabase();
        // versiones is not part of the description, so it is expected by hand.
        QStringList expectedTables{QStringLiteral("versiones")};
        QStringList expectedIndexes;
        for (const Schema::Table &table : Schema::tables()) {
            // Skips the tables that this setting leaves out. With Off that concerns FESTIVOS,
            // which must then not show up in the file either.
            if (!Schema::isPresent(table.presence, Schema::Holidays::Off))
                continue;
            const QString name = QString::fromLatin1(table.name);
            expectedTables.append(name);
            const QList<ColumnInfo> columns = columnInfo(database, name);
            // Compared before the loop because the loop uses one index for both lists; on a
            // difference QCOMPARE leaves the test, so no index runs past the described columns.
            QCOMPARE(columns.size(), qsizetype(table.columns.size()));
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const Schema::Column &described = table.columns[std::size_t(i)];
                QCOMPARE(columns[i].name, QString::fromLatin1(described.name));
                // SQLite spells the plain type names (int, INT) its own way; the file keeps the text.
                QCOMPARE(columns[i].type.toLower(), Schema::declaredType(described).toLower());
            }
            for (const Schema::Index &index : table.indexes) {
                expectedIndexes.append(QString::fromLatin1(index.name));
                // Joined into one text, so the order of the indexed columns counts too, while
                // upper and lower case do not.
                QCOMPARE(indexColumns(database, QString::fromLatin1(index.name)).join(u',').toLower(),
                         describedIndexColumns(index).join(u',').toLower());
            }
        }
        // The catalogue and the description need not list things in the same order, so all four
        // lists are sorted the same way. Comparing whole lists afterwards also finds a table or
        // index that nobody described.
        expectedTables.sort(Qt::CaseInsensitive);
        expectedIndexes.sort(Qt::CaseInsensitive);
        QStringList tables = catalogue(database, QStringLiteral("table"));
        QStringList indexes = catalogue(database, QStringLiteral("index"));
        tables.sort(Qt::CaseInsensitive);
        indexes.sort(Qt::CaseInsensitive);
        QCOMPARE(tables, expectedTables);
        QCOMPARE(indexes, expectedIndexes);
    }

    // Literal checks typed from the contract, independent of the description.
    void newDatabaseSpotChecks_data()
    {
        // Each row names a table, a position in it, and the column that must stand there with its
        // type and key. Inserting a column in the middle of a table moves the positions after it
        // and shows up here.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("position"); // -1 counts from the end
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("primaryKey");

        // The declared type is kept as the text it was written with, "IDENTITY (1,1)" included,
        // although SQLite gives that no meaning.
        QTest::newRow("articles first") << "articles" << 0 << "id"
                                        << "int IDENTITY (1,1)" << true;
        QTest::newRow("articles code") << "articles" << 1 << "codic_article"
                                       << "nvarchar(20)" << false;
        QTest::newRow("articles on demand") << "articles" << 63 << "BajoPedido"
                                            << "bit" << false;
        QTest::newRow("articles free field 5") << "articles" << 64 << "CampoLibre5"
                                               << "nvarchar(50)" << false;
        QTest::newRow("articles net price") << "articles" << 71 << "preunet"
                                            << "float" << false;
        // An empty type means that the column is declared by its name alone, which SQLite allows.
        QTest::newRow("articles recommended") << "articles" << 72 << "PrecioRecomendado"
                                              << "" << false;
        QTest::newRow("clients plain id") << "clients" << 0 << "id"
                                          << "int" << false;
        QTest::newRow("clients second mail") << "clients" << 72 << "email2"
                                             << "nvarchar(250)" << false;
        QTest::newRow("clients last") << "clients" << -1 << "FormaPagoPredeterminado"
                                      << "nvarchar(20)" << false;
        QTest::newRow("cart promotion line") << "LinVentaTemp" << 70 << "codigo_linpromocion"
                                             << "nvarchar(10)" << false;
        QTest::newRow("cart coupon amount") << "LinVentaTemp" << -1 << "Importe_DtoCupon"
                                            << "float" << false;
        QTest::newRow("cart has no id") << "LinVentaTemp" << 0 << "tipodocumento"
                                        << "nvarchar(6)" << false;
        // Position 142 is the last of the first 143 columns, and position 176 two rows below is
        // the last of all 177 (143 + 34); newDatabaseCountsAndIndexes checks the same sum.
        QTest::newRow("configuration schema end") << "configuration" << 142 << "SegundosHighlights"
                                                  << "int" << false;
        QTest::newRow("configuration gateway key") << "configuration" << 154 << "TPV_Clave"
                                                   << "nvarchar(50)" << false;
        QTest::newRow("configuration last") << "configuration" << 176 << "DomingoFestivo"
                                            << "BIT" << false;
        QTest::newRow("carrier code") << "AGENCIAS" << 0 << "Codigo"
                                      << "nvarchar(50)" << true;
        QTest::newRow("session id") << "USER_SESSIONS" << 0 << "ID"
                                    << "int" << true;
        QTest::newRow("statistics id") << "ESTADISTIQUES" << 0 << "ID"
                                       << "int" << false;
        QTest::newRow("documents code") << "DOCUMENTOSCOMERCIALES" << 0 << "CODIGO"
                                        << "int" << true;
        QTest::newRow("favourite list") << "FAVORITOS" << 3 << "codi"
                                        << "nvarchar(50)" << false;
        QTest::newRow("favourite owner") << "FAVORITOS" << 4 << "usuario"
                                         << "nvarchar(20)" << false;
        QTest::newRow("category colour") << "Categorias" << 6 << "COLOR"
                                         << "nvarchar(20)" << false;
        QTest::newRow("tariff end") << "tarixprodu" << 18 << "FECHAFINAL"
                                    << "DATETIME" << false;
        QTest::newRow("promotion priority") << "CAPPROMOCIONES" << 4 << "PRIORIDAD"
                                            << "float" << false;
        QTest::newRow("query parameter kind") << "QUERY_PARAMS" << 2 << "TYPE"
                                              << "NVARCHAR(100)" << false;
        QTest::newRow("coupon work variant") << "LINCUPONESTEMP" << 1 << "variante1"
                                             << "nvarchar(10)" << false;
        QTest::newRow("history variant") << "lindocs" << -1 << "VARIANTE2"
                                         << "nvarchar(50)" << false;
        QTest::newRow("sent order paid") << "capventa" << -1 << "facturat"
                                         << "bit" << false;
        QTest::newRow("movement") << "MovCobros" << 18 << "Efecto_Movimiento"
                                  << "int" << false;
        QTest::newRow("versions") << "versiones" << 0 << "id"
                                  << "INTEGER" << true;
    }
    void newDatabaseSpotChecks()
    {
        QFETCH(QString, table);
        QFETCH(int, position);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(bool, primaryKey);
        // A complete new database is built for each row, since init and cleanup run around every
        // row.
        const QList<ColumnInfo> columns = columnInfo(newDatabase(), table);
        QVERIFY(!columns.isEmpty());
        // A negative position is added to the size: with 177 columns, -1 becomes 176, the last
        // one.
        const ColumnInfo &found = columns.at(position < 0 ? columns.size() + position : position);
        QCOMPARE(found.name, column);
        QCOMPARE(found.type.toLower(), type.toLower());
        QCOMPARE(found.primaryKey, primaryKey);
    }

    void newDatabaseCountsAndIndexes()
    {
        QSqlDatabase &database = newDatabase();
        // The sum is 55. It is written out by hand and does not follow the description, so adding
        // or removing a table must change it here too.
        QCOMPARE(catalogue(database, QStringLiteral("table")).size(),
                 qsizetype(37 - 1 + 18 + 1)); // no holidays; versiones
        QCOMPARE(columnNames(database, QStringLiteral("configuration")).size(), qsizetype(143 + 34));
        QCOMPARE(columnNames(database, QStringLiteral("AGENCIAS")).size(), qsizetype(5));
        QVERIFY(columnInfo(database, QStringLiteral("AGENCIAS")).first().notNull);
        // A table that does not exist gives an empty list of names, which is how its absence is
        // checked.
        QVERIFY(columnNames(database, QStringLiteral("FESTIVOS")).isEmpty());
        QCOMPARE(indexColumns(database, QStringLiteral("tarixprodu16")),
                 QStringList({"codic_tarifa", "codic_article", "VARIANTE1", "VARIANTE2", "VARIANTE3", "dto"}));
        QCOMPARE(indexColumns(database, QStringLiteral("TARIXPRODU20")),
                 QStringList({"codic_article", "unidadmedida", "FECHAFINAL", "cant_minima"}));
        QCOMPARE(indexColumns(database, QStringLiteral("clients5")),
                 QStringList({"codic_client", "nom_client", "nom_comercial", "cp", "telefon", "tel_movil", "ciutat"}));
        QCOMPARE(indexColumns(database, QStringLiteral("codigo1")), QStringList({"Codigo"}));
        // An index has at least one column, so an empty list means that there is no index of this
        // name.
        QVERIFY(indexColumns(database, QStringLiteral("articles5")).isEmpty());
        QCOMPARE(indexColumns(database, QStringLiteral("VALORES1")), QStringList({"CODIGO", "TIPO"}));
    }

    void rowsWithoutIdAreAccepted()
    {
        QSqlDatabase &database = newDatabase();
        // In SQLite, just a column declared exactly INTEGER PRIMARY KEY gets a number by itself.
        // The id of articles is "int IDENTITY (1,1)", so it stays NULL when left out, and a
        // primary key of that kind accepts several NULLs. Declaring it differently would change
        // what these inserts store.
        QVERIFY(exec(database, QStringLiteral("INSERT INTO articles (codic_article) VALUES ('A1')")));
        QVERIFY(exec(database, QStringLiteral("INSERT INTO articles (codic_article) VALUES ('A2')")));
        QCOMPARE(scalar(database, QStringLiteral("SELECT COUNT(*) FROM articles WHERE id IS NULL")).toInt(), 2);
        // A text in an int column stays text: promotion line kinds are letters.
        QVERIFY(exec(database, QStringLiteral("INSERT INTO LINPROMOCIONES (CODIGO, TIPO_LINEA) VALUES ('P', 'O')")));
        // SQLite converts text in an int column only if it reads as a number, so the letter O is
        // stored and read back unchanged.
        QCOMPARE(scalar(database, QStringLiteral("SELECT TIPO_LINEA FROM LINPROMOCIONES")).toString(),
                 QStringLiteral("O"));
    }

    // The setting decides whether the table gets created. Turning it off afterwards must not drop
    // a table that may already hold days.
    void holidaysFollowTheEditionSetting()
    {
        QSqlDatabase &database = newDatabase(Schema::Holidays::On);
        const QList<ColumnInfo> columns = columnInfo(database, QStringLiteral("FESTIVOS"));
        QCOMPARE(columns.size(), qsizetype(1));
        QCOMPARE(columns.first().name, QStringLiteral("dia"));
        QVERIFY(columns.first().primaryKey);
        QCOMPARE(indexColumns(database, QStringLiteral("festivos1")), QStringList({"dia"}));
        // Off later: the table stays.
        SchemaAdditions::apply(database, Schema::Holidays::Off);
        QCOMPARE(columnNames(database, QStringLiteral("FESTIVOS")), QStringList({"dia"}));
    }

    // The description's own columns, the additions' list and the numbered steps tell the same
    // story: starting from each table's create statement, the list's added columns (in its
    // order, with its declarations) give the described final shape.
    void descriptionAgreesWithTheAdditionsList()
    {
        for (const Schema::Table &table : Schema::tables()) {
            QStringList names;
            QStringList types;
            for (const Schema::Column &column : table.columns) {
                // Starts from the columns of the create statement; the ones added later must come
                // from the two lists below, or the final comparison fails.
                if (column.origin == Schema::ColumnOrigin::Created) {
                    names.append(QString::fromLatin1(column.name));
                    types.append(Schema::declaredType(column));
                }
            }
            // Repeats in memory what adding a column does to a table: steps for other tables are
            // passed over, and a name already present, in whatever case, is left alone. The first
            // declaration of a column therefore wins, and a new column goes to the end.
            const auto append = [&](const char *tableName, const char *column, const char *declaration) {
                if (QString::fromLatin1(tableName).compare(QLatin1String(table.name), Qt::CaseInsensitive) != 0
                    || names.contains(QLatin1String(column), Qt::CaseInsensitive))
                    return;
                names.append(QString::fromLatin1(column));
                types.append(QString::fromLatin1(declaration));
            };
            // The additions come before the numbered steps, the order in which a start runs them.
            // Swapping the two loops would change the order of the columns.
            for (const SchemaAdditions::Step &step : SchemaAdditions::steps()) {
                if (step.kind == SchemaAdditions::StepKind::AddColumn)
                    append(step.table, step.name, step.declaration);
            }
            for (const DbVersion::Step &step : DbVersion::steps()) {
                for (const DbVersion::ColumnAddition &addition : step)
                    append(addition.table, addition.column, addition.declaration);
            }
            QStringList describedTypes;
            for (const Schema::Column &column : table.columns)
                describedTypes.append(Schema::declaredType(column));
            // Names must agree in case and order. Types are compared without regard to case and
            // joined into one text, so a failure shows the whole table.
            QCOMPARE(names, describedColumns(table));
            QCOMPARE(types.join(u'|').toLower(), describedTypes.join(u'|').toLower());
        }
    }

    // The test above would not notice a step for a table that the description lacks, because it
    // goes through the described tables. This one goes through the steps instead.
    void everyStepNamesADescribedTableAndIndex()
    {
        for (const SchemaAdditions::Step &step : SchemaAdditions::steps()) {
            const Schema::Table *table = Schema::findTable(QString::fromLatin1(step.table));
            // Leaves the test when the table is unknown and prints its name, so the pointer is not
            // null where the index is looked up.
            QVERIFY2(table, step.table);
            // For these two kinds the step's name is that of an index; for AddColumn it is a
            // column, which the test above covers.
            if (step.kind == SchemaAdditions::StepKind::CreateIndex
                || step.kind == SchemaAdditions::StepKind::CreateIndexIfMissing)
                QVERIFY2(Schema::findIndex(*table, QString::fromLatin1(step.name)), step.name);
        }
        // The rows of earlierShapesGainEveryColumnAndKeepTheirRows count steps from 1 and use 167
        // for "after the last one". When this number changes, those rows have to be looked at as
        // well.
        QCOMPARE(SchemaAdditions::steps().size(), std::size_t(166));
    }

    void schemaStepTwiceChangesNothing()
    {
        QSqlDatabase &database = openLocal();
        // Just the schema step runs here, without the additions, so the test shows that this step
        // on its own can be repeated.
        SchemaStep::create(database, Schema::Holidays::Off);
        const QStringList before = schemaSnapshot(database);
        SchemaStep::create(database, Schema::Holidays::Off);
        QCOMPARE(schemaSnapshot(database), before);
    }

    // A file made before the favourites' index gains it at the next start, rows kept.
    void aFileWithoutTheFavouritesIndexGainsIt()
    {
        QSqlDatabase &database = newDatabase();
        QVERIFY(exec(database, QStringLiteral("DROP INDEX FAVORITOS1")));
        // The favourite gets a list name because the additions remove rows whose codi is NULL, as
        // favouritesWithoutListAreRemovedOnceCodiExists shows. Without it the count below would be
        // 0.
        QVERIFY(exec(database, QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, codi) VALUES ('A1', 'Bar')")));
        SchemaAdditions::apply(database, Schema::Holidays::Off);
        QVERIFY(SqlCatalog::indexExists(database, QStringLiteral("FAVORITOS1")));
        QCOMPARE(scalar(database, QStringLiteral("SELECT COUNT(*) FROM FAVORITOS")).toInt(), 1);
    }

    void additionsTwiceChangeNothing()
    {
        QSqlDatabase &database = newDatabase();
        // Both rows hold values that a second run could damage: an empty list name, which must not
        // be taken for a missing one, and a colour of its own, which must not be replaced by the
        // 18;187;184 that upgraded categories get.
        QVERIFY(exec(database, QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, codi) VALUES ('A1', '')")));
        QVERIFY(exec(database, QStringLiteral("INSERT INTO Categorias (codigo, COLOR) VALUES ('C1', '1;2;3')")));
        const QStringList before = schemaSnapshot(database);
        SchemaAdditions::apply(database, Schema::Holidays::Off);
        QCOMPARE(schemaSnapshot(database), before);
        QCOMPARE(scalar(database, QStringLiteral("SELECT COUNT(*) FROM FAVORITOS")).toInt(), 1);
        QCOMPARE(scalar(database, QStringLiteral("SELECT COLOR FROM Categorias")).toString(), QStringLiteral("1;2;3"));
    }

    // A file left by an older version, as it stood when the list ended before a given step:
    // the tables the list creates from that step on are missing, and so are the columns it
    // first adds from that step on and those of the numbered steps; every table holds a row.
    // The additions and the numbered steps give it every described column and lose no row.
    void earlierShapesGainEveryColumnAndKeepTheirRows_data()
    {
        // Steps are numbered from 1 in the order of the list, and the file is built as if the
        // steps from this number on had not existed. 1 leaves out the whole list, and 167 leaves
        // out nothing of its 166 steps.
        QTest::addColumn<int>("firstMissingStep");
        QTest::newRow("oldest") << 1;
        QTest::newRow("favourites without list names") << 25;
        QTest::newRow("before the categories of articles") << 60;
        QTest::newRow("before promotions") << 133;
        QTest::newRow("before coupon lines") << 158;
        QTest::newRow("only the numbered steps missing") << 167;
    }
    void earlierShapesGainEveryColumnAndKeepTheirRows()
    {
        QFETCH(int, firstMissingStep);
        QSqlDatabase &database = openLocal();
        QHash<QString, int> firstStepOfColumn; // "table.column" -> step number
        QHash<QString, int> creatingStep;      // table -> step number, for tables only the list creates
        int number = 0;
        // One pass numbers the steps and notes which one adds a column and which one creates a
        // table. The keys are in lower case because the lists and the description may spell a name
        // differently.
        for (const SchemaAdditions::Step &step : SchemaAdditions::steps()) {
            ++number;
            const QString table = QString::fromLatin1(step.table).toLower();
            if (step.kind == SchemaAdditions::StepKind::AddColumn)
                firstStepOfColumn.insert(table + u'.' + QString::fromLatin1(step.name).toLower(), number);
            // If several steps create the same table, the first one counts, since the table exists
            // from then on.
            if (step.kind == SchemaAdditions::StepKind::CreateTable && !creatingStep.contains(table))
                creatingStep.insert(table, number);
        }
        // The numbered steps run after the list, so their columns all get 167, one past its end.
        // No row has a higher number, so these columns are missing in every shape.
        for (const DbVersion::Step &step : DbVersion::steps()) {
            for (const DbVersion::ColumnAddition &addition : step)
                firstStepOfColumn.insert(QString::fromLatin1(addition.table).toLower() + u'.'
                                             + QString::fromLatin1(addition.column).toLower(),
                                         int(SchemaAdditions::steps().size()) + 1);
        }
        QStringList presentTables;
        for (const Schema::Table &table : Schema::tables()) {
            const QString name = QString::fromLatin1(table.name);
            // Applies to tables that the additions create, and leaves out those whose creating
            // step had not come yet. With 1 all of them are missing; with 60 a table from step 30
            // would be there and one from step 60 would not.
            if (table.origin == Schema::StepOrigin::Additions && creatingStep.value(name.toLower()) >= firstMissingStep)
                continue;
            QStringList kept;
            for (const Schema::Column &column : table.columns) {
                const QString key = name.toLower() + u'.' + QString::fromLatin1(column.name).toLower();
                // A column that no step adds gets 0 and is kept in every shape. Otherwise it is
                // kept when its step comes before the first missing one.
                if (firstStepOfColumn.value(key, 0) < firstMissingStep)
                    kept.append(QString::fromLatin1(column.name) + u' ' + QString::fromLatin1(column.declaration));
            }
            QVERIFY(exec(database, QStringLiteral("CREATE TABLE %1 (%2)").arg(name, kept.join(u','))));
            // A kept entry is the column's name, a blank and its declaration, so the first word is
            // the name.
            const QString first = kept.first().section(u' ', 0, 0);
            // SQLite takes the text '1' in a column of any of these types, so one statement serves
            // all tables. The update after it is left unchecked because it fails in tables that
            // have no codi column.
            QVERIFY(exec(database, QStringLiteral("INSERT INTO %1 (%2) VALUES ('1')").arg(name, first)));
            // A favourite made by a version that had list names has one (empty for a plain one).
            exec(database, QStringLiteral("UPDATE %1 SET codi = '' WHERE codi IS NULL").arg(name));
            // Remembers which tables held a row before the upgrade, for the row counts below.
            presentTables.append(name);
        }

        // Holidays are on because the loop below expects every described table, FESTIVOS included.
        // The numbered steps follow the additions, as at a real start.
        SchemaAdditions::apply(database, Schema::Holidays::On);
        DbVersion::update(database, AppLog::logFilePath(m_root->directories()));

        for (const Schema::Table &table : Schema::tables()) {
            const QString name = QString::fromLatin1(table.name);
            QStringList actual = columnNames(database, name);
            QStringList expected = describedColumns(table);
            // Sorted because an upgraded table gets its missing columns at the end, so its order
            // may differ from that of a new file. The names must still agree in case.
            actual.sort();
            expected.sort();
            QCOMPARE(actual, expected);
            // A table that was there keeps its single row, and one that the upgrade created is
            // empty.
            QCOMPARE(scalar(database, QStringLiteral("SELECT COUNT(*) FROM ") + name).toInt(),
                     presentTables.contains(name) ? 1 : 0);
        }
        if (presentTables.contains(QStringLiteral("FAVORITOS"))) {
            // The upgraded favourite is a plain favourite, not a broken row.
            QCOMPARE(scalar(database, QStringLiteral("SELECT codi FROM FAVORITOS")).toString(), QStringLiteral(""));
            // A NULL read as text is also an empty string, so the comparison above cannot tell the
            // two apart; this line does. A NULL codi would make the next start remove the
            // favourite.
            QVERIFY(!scalar(database, QStringLiteral("SELECT codi FROM FAVORITOS")).isNull());
        }
        // The row was inserted without a colour, and the upgrade has to fill in this one.
        // additionsTwiceChangeNothing checks the other side, that a colour already set is kept.
        if (presentTables.contains(QStringLiteral("Categorias")))
            QCOMPARE(scalar(database, QStringLiteral("SELECT COLOR FROM Categorias")).toString(),
                     QStringLiteral("18;187;184"));
        // Position 72 is email2. A new file declares it nvarchar(250), as the spot checks say, but
        // a file that gains it through the list gets nvarchar(50).
        if (firstMissingStep == 1) // the added column's declaration is the list's, not the new table's
            QCOMPARE(columnInfo(database, QStringLiteral("clients")).at(72).type, QStringLiteral("nvarchar(50)"));
    }

    // An empty codi marks a plain favourite and stays, as does a named list. The row for A3 leaves
    // codi out, so it is NULL and is removed.
    void favouritesWithoutListAreRemovedOnceCodiExists()
    {
        QSqlDatabase &database = newDatabase();
        QVERIFY(exec(database, QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, codi) VALUES ('A1', 'summer')")));
        QVERIFY(exec(database, QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, codi) VALUES ('A2', '')")));
        QVERIFY(exec(database, QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE) VALUES ('A3')")));
        SchemaAdditions::apply(database, Schema::Holidays::Off);
        QCOMPARE(scalar(database, QStringLiteral("SELECT group_concat(CODIC_ARTICLE) FROM FAVORITOS")).toString(),
                 QStringLiteral("A1,A2"));
    }

    // The package database: missing tables are created empty and short tables gain the
    // local columns at their end.
    void packageFileGainsTablesAndColumns()
    {
        const QString path = DatabaseFile::packagePath(m_root->directories());
        {
            // The inner block closes this connection before applyToFile opens the same file by its
            // path, so the table and its row are on disk by then. The file lies directly in the
            // caches directory and not in the "database" folder.
            DatabaseFile::ScopedConnection package(path);
            QSqlDatabase &database = package.database();
            QStringList tariffColumns;
            for (const Schema::Column &column : Schema::findTable(QStringLiteral("tarixprodu"))->columns) {
                // Taking just the columns of the create statement gives the short table of a
                // package, without the two that the additions bring.
                if (column.origin == Schema::ColumnOrigin::Created)
                    tariffColumns.append(QString::fromLatin1(column.name) + QLatin1Char(' ')
                                         + QString::fromLatin1(column.declaration));
            }
            // Secures the 17 that mid() uses further down: if the create statement grew, the test
            // would stop here and not at a confusing list of names.
            QCOMPARE(tariffColumns.size(), qsizetype(17));
            QVERIFY(exec(database, QStringLiteral("CREATE TABLE tarixprodu (%1)").arg(tariffColumns.join(u','))));
            QVERIFY(exec(database, QStringLiteral("INSERT INTO tarixprodu (codic_article, preu) VALUES ('A1', 2.5)")));
        }
        QVERIFY(SchemaAdditions::applyToFile(path, Schema::Holidays::Off));
        QVERIFY(!QSqlDatabase::connectionNames().contains(QStringLiteral("pellamo-scoped-1")));

        DatabaseFile::ScopedConnection package(path);
        QSqlDatabase &database = package.database();
        const QStringList tariff = columnNames(database, QStringLiteral("tarixprodu"));
        // Everything from position 17 on was added by the run. FECHAFINAL ends up at 18, the same
        // place as in a new local database.
        QCOMPARE(tariff.mid(17), QStringList({"cant_maxima", "FECHAFINAL"}));
        QCOMPARE(scalar(database, QStringLiteral("SELECT preu FROM tarixprodu")).toDouble(), 2.5);
        // The package had no such table, so the run must create it with all nine columns and no
        // rows.
        QCOMPARE(columnNames(database, QStringLiteral("RUTES_SEMANALS")).size(), qsizetype(9));
        QCOMPARE(scalar(database, QStringLiteral("SELECT COUNT(*) FROM RUTES_SEMANALS")).toInt(), 0);
        // Tables that only the schema step creates are not the additions' business.
        QVERIFY(columnNames(database, QStringLiteral("articles")).isEmpty());
    }

    void additionsOnAMissingFileReportFailureAndCreateNothing()
    {
        // Two ways to be missing: here the folder does not exist either, and in the next call the
        // file alone is absent.
        QVERIFY(!SchemaAdditions::applyToFile(m_root->filePath(QStringLiteral("nowhere/trestal.sqlite")),
                                              Schema::Holidays::Off));
        QVERIFY(!SchemaAdditions::applyToFile(DatabaseFile::packagePath(m_root->directories()), Schema::Holidays::Off));
        // Opening a missing database would normally make SQLite create it, so reporting failure is
        // not enough: no empty file may be left behind that could later pass for a package.
        QVERIFY(!QFileInfo::exists(DatabaseFile::packagePath(m_root->directories())));
    }
};

// No window system is needed, as the tests work on files alone. The moc file has to be included
// here because the test class is defined in this source file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
