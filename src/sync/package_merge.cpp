#include "sync/package_merge.h"

#include "app/app_state.h"
#include "app/log.h"
#include "data/back_office_sql_guard.h"
#include "data/customer_switches.h"
#include "data/data_state.h"
#include "data/database_file.h"
#include "data/db/sql_catalog.h"
#include "data/package_schema_statements.h"
#include "data/package_tables.h"
#include "data/row_record.h"
#include "data/schema_additions.h"
#include "data/schema_description.h"
#include "data/shared_connection.h"
#include "sync/tariff_copy.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <initializer_list>

namespace PackageMerge {
namespace {

const QString module = QStringLiteral("PackageMerge");
const QString function = QStringLiteral("ImportarSincro2");
const QString packageSchema = QStringLiteral("bdaux");

// What a copied table keeps when the package brings no rows for it.
enum class WithoutPackageRows { KeepLocalRows, EmptyLocalTable };

// What becomes of the content of a table's replaced rows. SQLite zeroes every page it frees,
// which for the catalogue's large tables costs more than a tenth of the merge: each freed page
// is written again, and kept for its step's rollback, before the new rows take it. The
// articles and their prices are the package's own and their new rows take the freed pages at
// once, so there the old content is overwritten only where a page is written anyway; the
// other tables (customers, documents, the configuration's keys) are still zeroed.
enum class FreedContent { Zeroed, LeftToNewRows };

struct TableStep
{
    const char *table;
    WithoutPackageRows withoutRows = WithoutPackageRows::KeepLocalRows;
    FreedContent freed = FreedContent::Zeroed;
};

using W = WithoutPackageRows;
using F = FreedContent;

// The tables between the favourites and the fixes, in the order the back office expects
// (later fixes read what earlier steps brought). How each is taken is in PackageTables.
constexpr TableStep middleTables[] = {
    {"RUTES_SEMANALS", W::EmptyLocalTable},
    {"DOCUMENTOSCOMERCIALES"},
    {"TARIXPRODU", W::EmptyLocalTable, F::LeftToNewRows},
    {"CONDICIONESVENTA"},
    {"configuration"},
    {"DESCXCLIXPRO"},
    {"UNIDADMEDIDA"},
    {"UNIDADMEDIDA_PRODUCTO"},
    {"MARCAS"},
    {"BARCODES"},
    {"ESTADISTIQUES"},
    {"VARIANTES"},
    {"GRUPO_VARIANTES"},
    {"VARIANTES_PRODUCTO"},
    {"CATEGORIAS"},
    {"DESTACADOS"},
    {"HIGHLIGHTS"},
    {"CapCobros"},
    {"CAPDOCS", W::EmptyLocalTable},
    {"LINDOCS", W::EmptyLocalTable},
    {"clients"},
    {"DireccionEnvioClients"},
    {"AGENCIAS"},
    {"IVANEG"},
    {"IVAPRO"},
    {"GRUPIVA"},
    {"QUERY"},
    {"QUERY_PARAMS"},
    {"CAPPROMOCIONES"},
    {"LINPROMOCIONES"},
    {"LINPROMOCIONESPRODUCTO"},
};
constexpr TableStep lastTables[] = {{"FESTIVOS"}, {"CUPONES"}, {"CUPONES_DETALLE"}, {"TIPOPRODUCTO"}};

QString columnList(std::span<const char *const> columns, const QString &prefix = QString())
{
    QStringList names;
    for (const char *column : columns)
        names.append(prefix + SqlCatalog::quoted(QString::fromLatin1(column)));
    return names.join(QStringLiteral(", "));
}

class Merger
{
public:
    Merger(QSqlDatabase &db, const Settings &settings)
        : m_db(db)
        , m_settings(settings)
    {
    }

    void run(Outcome &outcome);

private:
    bool exec(const QString &sql) { return SqlCatalog::run(m_db, sql, module, function); }
    bool execWithUser(const QString &sql);
    // Runs `work` under a savepoint; when it fails the savepoint is rolled back.
    void step(const QString &name, const std::function<bool()> &work);
    // Runs `work` with SQLite's secure delete at FAST (a freed page is zeroed only where it is
    // written anyway), then sets it back for the connection's later work.
    void withFreedPagesLeftToNewRows(const std::function<void()> &work);

    bool isTaken(PackageTables::Condition condition) const;
    bool showsCoupons() const;
    QString localTable(const QString &table) const;
    QString packageTable(const PackageTables::Requirement &requirement) const;
    QString packageDefinition(const QString &storedTable) const;

    void take(const TableStep &tableStep);
    bool replaceWhole(const QString &table, const QString &stored);
    bool copyRows(const PackageTables::Requirement &requirement, const QString &stored, W withoutRows);
    QString tariffCopy(const QString &target, const QString &local, const QString &source, const QString &stored);
    void createSchemaIndexes(const QString &table);
    // Whether the package table `stored` has an index like each of the local table's.
    bool holdsIndexesOf(const QString &stored, const QString &local) const;
    bool insertBeforeIndexes(const QString &local, const QString &insert);
    bool copyConfiguration(const QString &table, const QString &stored);

    void createUnitPriorityView();
    void mergeFavourites(const char *table, std::initializer_list<const char *> sameFavourite);
    void removeOrphanBrandHighlights();
    void fixTariffs();

    QSqlDatabase &m_db;
    const Settings &m_settings;
    bool m_tariffsCopied = false; // with the user's T1, T5 and minimum quantity fixes applied
    bool m_packageHasRoutes = false;
    int m_failedSteps = 0;
};

bool Merger::execWithUser(const QString &sql)
{
    QSqlQuery query(m_db);
    query.prepare(sql);
    query.addBindValue(m_settings.user);
    if (query.exec())
        return true;
    AppLog::debugPrint(module, function, query.lastError().text() + QStringLiteral(" (") + sql + QLatin1Char(')'));
    return false;
}

void Merger::step(const QString &name, const std::function<bool()> &work)
{
    if (!exec(QStringLiteral("SAVEPOINT merge_step")))
        return;
    if (!work()) {
        ++m_failedSteps;
        AppLog::debugPrint(module, function, name + QStringLiteral(": left as it was"));
        exec(QStringLiteral("ROLLBACK TO merge_step"));
    }
    exec(QStringLiteral("RELEASE merge_step"));
}

bool Merger::isTaken(PackageTables::Condition condition) const
{
    using C = PackageTables::Condition;
    switch (condition) {
    case C::Always:
    case C::WhenLocalTableIsEmpty:
        return true;
    case C::WithPromotions:
        return m_settings.showPromotions;
    case C::WithHolidays:
        return m_settings.holidays;
    case C::WithCoupons:
        return showsCoupons();
    }
    return false;
}

// The coupon tables come after the configuration: its row, as this package left it, decides.
bool Merger::showsCoupons() const
{
    RowRecord configuration;
    const QString local = localTable(QStringLiteral("configuration"));
    QSqlQuery query(m_db);
    if (!local.isEmpty() && query.exec(QStringLiteral("SELECT * FROM main.") + SqlCatalog::quoted(local))) {
        while (query.next()) // the last row is the one the configuration reader keeps
            configuration = RowRecord(query.record());
    }
    return shouldShowCoupons(m_settings.user, m_settings.showCupones, configuration);
}

QString Merger::localTable(const QString &table) const
{
    return SqlCatalog::storedTableName(m_db, table, Qt::CaseInsensitive);
}

QString Merger::packageTable(const PackageTables::Requirement &requirement) const
{
    const QString stored = PackageTables::findPackageTable(m_db, requirement, packageSchema);
    // A table without rows counts as missing for every rule.
    return !stored.isEmpty() && PackageTables::hasRows(m_db, stored, packageSchema) ? stored : QString();
}

QString Merger::packageDefinition(const QString &storedTable) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT sql FROM bdaux.sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(storedTable);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

void Merger::take(const TableStep &tableStep)
{
    const QString table = QString::fromLatin1(tableStep.table);
    const PackageTables::Requirement *requirement = PackageTables::findRequirement(table);
    if (!requirement || !isTaken(requirement->condition))
        return;
    const QString stored = packageTable(*requirement);
    const auto work = [&] {
        switch (requirement->takenAs) {
        case PackageTables::TakenAs::ReplacedWhole:
            return replaceWhole(table, stored);
        case PackageTables::TakenAs::ConfigurationCopy:
            return copyConfiguration(table, stored);
        case PackageTables::TakenAs::CopiedByPosition:
        case PackageTables::TakenAs::CopiedByName:
        case PackageTables::TakenAs::WeekZeroRowsByName:
            return copyRows(*requirement, stored, tableStep.withoutRows);
        }
        return false;
    };
    if (tableStep.freed == F::Zeroed) {
        step(table, work);
        return;
    }
    withFreedPagesLeftToNewRows([&] { step(table, work); });
}

void Merger::withFreedPagesLeftToNewRows(const std::function<void()> &work)
{
    int secureDelete = -1;
    {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("PRAGMA secure_delete")) && query.next())
            secureDelete = query.value(0).toInt();
    }
    if (secureDelete < 0 || !exec(QStringLiteral("PRAGMA secure_delete = FAST"))) {
        work();
        return;
    }
    work();
    // The pragma reads FAST as 2 but takes only its name: a number is a plain on or off.
    exec(QStringLiteral("PRAGMA secure_delete = ")
         + (secureDelete == 2 ? QStringLiteral("FAST") : QString::number(secureDelete)));
}

bool Merger::replaceWhole(const QString &table, const QString &stored)
{
    const QString local = localTable(table);
    if (stored.isEmpty())
        return local.isEmpty() || exec(QStringLiteral("DELETE FROM main.") + SqlCatalog::quoted(local));
    const QString definition = packageDefinition(stored);
    if (definition.isEmpty())
        return false;
    // A local table of the name in another letter case goes too: it would keep the old columns.
    if (!local.isEmpty() && !exec(QStringLiteral("DROP TABLE main.") + SqlCatalog::quoted(local)))
        return false;
    {
        // The definition is the back office's text.
        BackOfficeSqlGuard guard(m_db);
        if (!guard.isActive() || !SqlCatalog::run(m_db, definition, module, function, SqlCatalog::Echo::FirstWordOnly))
            return false;
    }
    // The package's definition brings no indexes: without the schema's, every lookup by code or
    // barcode scans the table. An index the package's columns cannot hold is left out (and
    // reported). When the package table holds the same indexes, SQLite copies their entries in
    // order with the rows, which is quicker than sorting them again; otherwise they are made
    // after the rows, which is quicker than keeping them up while inserting.
    createSchemaIndexes(table);
    const QString insert = QStringLiteral("INSERT INTO main.%1 SELECT * FROM bdaux.%2")
                               .arg(SqlCatalog::quoted(table), SqlCatalog::quoted(stored));
    return holdsIndexesOf(stored, table) ? exec(insert) : insertBeforeIndexes(table, insert);
}

bool Merger::holdsIndexesOf(const QString &stored, const QString &local) const
{
    QStringList packageKeys = SqlCatalog::indexKeys(m_db, stored, packageSchema);
    for (const QString &key : SqlCatalog::indexKeys(m_db, local)) {
        if (!packageKeys.removeOne(key))
            return false;
    }
    return true;
}

void Merger::createSchemaIndexes(const QString &table)
{
    const Schema::Table *description = Schema::findTable(table);
    if (!description)
        return;
    for (const Schema::Index &index : description->indexes)
        exec(Schema::createIndexStatement(*description, index, Schema::IfMissing::Yes));
}

// Rows copied into an emptied table go in one by one (unless every column is copied from a
// table of the same definition and indexes, which moves rows and index entries whole), and
// keeping the table's indexes up while they do cost more than the copy itself. The indexes
// are dropped and made again from their own definitions after the rows, which sorts each
// once; under the step's savepoint a failure brings them back as they were.
bool Merger::insertBeforeIndexes(const QString &local, const QString &insert)
{
    QStringList names;
    QStringList definitions;
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral(
            "SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
            "AND sql IS NOT NULL"));
        query.addBindValue(local);
        if (!query.exec())
            return false;
        while (query.next()) {
            names.append(query.value(0).toString());
            definitions.append(query.value(1).toString());
        }
    }
    for (const QString &name : std::as_const(names))
        if (!exec(QStringLiteral("DROP INDEX main.") + SqlCatalog::quoted(name)))
            return false;
    if (!exec(insert))
        return false;
    for (const QString &definition : std::as_const(definitions))
        if (!exec(definition))
            return false;
    return true;
}

bool Merger::copyRows(const PackageTables::Requirement &requirement, const QString &stored, W withoutRows)
{
    const QString table = QString::fromLatin1(requirement.table);
    const QString local = localTable(table);
    if (local.isEmpty()) {
        // The back office adds some tables (BARCODES) through its own schema statements only.
        AppLog::debugPrint(module, function, table + QStringLiteral(": no local table"));
        return true;
    }
    const QString target = QStringLiteral("main.") + SqlCatalog::quoted(local);
    const bool weekZero = requirement.takenAs == PackageTables::TakenAs::WeekZeroRowsByName;
    if (weekZero)
        m_packageHasRoutes = !stored.isEmpty();
    if (stored.isEmpty())
        return withoutRows == W::KeepLocalRows || exec(QStringLiteral("DELETE FROM ") + target);
    if (!exec(QStringLiteral("DELETE FROM ") + target))
        return false;
    const QString source = QStringLiteral("bdaux.") + SqlCatalog::quoted(stored);
    // The signed-in user's tariff fixes are applied while the rows are copied.
    const bool fixedTariffs =
        !m_settings.user.isEmpty() && table.compare(QLatin1String("TARIXPRODU"), Qt::CaseInsensitive) == 0;
    QString insert;
    if (fixedTariffs) {
        insert = tariffCopy(target, local, source, stored);
        if (insert.isEmpty())
            return false;
    } else if (requirement.takenAs == PackageTables::TakenAs::CopiedByPosition) {
        insert = QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(target, source);
    } else {
        const QString columns = columnList(requirement.columns);
        insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(target, columns, source);
        if (weekZero)
            insert += QStringLiteral(" WHERE Semana = 0");
    }
    const bool inserted = requirement.takenAs == PackageTables::TakenAs::CopiedByPosition && !fixedTariffs
        ? exec(insert)
        : insertBeforeIndexes(local, insert);
    if (!inserted)
        return false;
    if (fixedTariffs)
        m_tariffsCopied = true;
    return true;
}

QString Merger::tariffCopy(const QString &target, const QString &local, const QString &source, const QString &stored)
{
    const QString insert = TariffCopy::statement(target, SqlCatalog::columnNames(m_db, local), source,
                                                 SqlCatalog::columnNames(m_db, stored, packageSchema));
    if (insert.isEmpty())
        AppLog::debugPrint(module, function,
                           QStringLiteral("TARIXPRODU: the package's columns are not the local ones"));
    return insert;
}

bool Merger::copyConfiguration(const QString &table, const QString &stored)
{
    if (stored.isEmpty())
        return true;
    const QString local = localTable(table);
    if (!local.isEmpty() && !exec(QStringLiteral("DROP TABLE main.") + SqlCatalog::quoted(local)))
        return false;
    return exec(QStringLiteral("CREATE TABLE main.%1 AS SELECT * FROM bdaux.%2")
                    .arg(SqlCatalog::quoted(table), SqlCatalog::quoted(stored)));
}

void Merger::createUnitPriorityView()
{
    step(QStringLiteral("v_umPrioridad"), [this] {
        return exec(QStringLiteral("CREATE VIEW IF NOT EXISTS v_umPrioridad AS SELECT codic_article, "
                                   "CASE WHEN IFNULL(unidadmedida_expedicion, '') <> '' THEN unidadmedida_expedicion "
                                   "WHEN IFNULL(unidadmedidaventa, '') <> '' THEN unidadmedidaventa "
                                   "ELSE unidadmedida END AS unidadmedida FROM articles"));
    });
}

void Merger::mergeFavourites(const char *table, std::initializer_list<const char *> sameFavourite)
{
    const QString name = QString::fromLatin1(table);
    const QString local = localTable(name);
    const PackageTables::Requirement *requirement = PackageTables::findRequirement(name);
    if (local.isEmpty() || !requirement)
        return;
    const QString target = QStringLiteral("main.") + SqlCatalog::quoted(local);
    // What the user made on the device wins over the back office's lists.
    if (!PackageTables::hasRows(m_db, local, QStringLiteral("main"))) {
        const QString stored = packageTable(*requirement);
        if (!stored.isEmpty()) {
            step(name, [&] {
                return exec(
                    QStringLiteral("INSERT INTO %1 SELECT * FROM bdaux.%2").arg(target, SqlCatalog::quoted(stored)));
            });
        }
    }
    step(name + QStringLiteral(" owners"), [&] {
        const QString groups = columnList(std::span<const char *const>(sameFavourite.begin(), sameFavourite.size()));
        return exec(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT MIN(rowid) FROM %1 GROUP BY %2)")
                        .arg(target, groups))
            && execWithUser(
                   QStringLiteral("DELETE FROM %1 WHERE IFNULL(USUARIO, '') <> '' AND USUARIO <> ?").arg(target));
    });
}

void Merger::removeOrphanBrandHighlights()
{
    // NOT IN as written: an article without a brand keeps every brand highlight.
    step(QStringLiteral("DESTACADOS brands"), [this] {
        return exec(
            QStringLiteral("DELETE FROM DESTACADOS WHERE TIPO = 'M' AND CODIGO NOT IN (SELECT marca FROM articles)"));
    });
}

void Merger::fixTariffs()
{
    // T1 prices, then T5 prices, give way to any other tariff of the article. Rows the package
    // has just brought had their T1 and T5 prices left out and their minimum quantities raised
    // while copied; kept rows are never raised, as a raise would add up import after import.
    const auto givesWay = [this](const char *tariff) {
        step(QStringLiteral("TARIXPRODU ") + QLatin1String(tariff), [this, tariff] {
            return exec(QStringLiteral("DELETE FROM TARIXPRODU WHERE codic_tarifa = '%1' AND codic_article IN "
                                       "(SELECT codic_article FROM TARIXPRODU WHERE codic_tarifa <> '%1')")
                            .arg(QLatin1String(tariff)));
        });
    };
    if (!m_tariffsCopied) {
        givesWay("T1");
        givesWay("T5");
    }
    step(QStringLiteral("TARIXPRODU sales units"), [this] { return exec(TariffCopy::salesUnitPrices()); });
    // The device's sent orders: the back office now holds them.
    step(QStringLiteral("CAPVENTA"), [this] {
        return exec(QStringLiteral("DELETE FROM CAPVENTA")) && exec(QStringLiteral("DELETE FROM LINVENTA"));
    });
}

void Merger::run(Outcome &outcome)
{
    take({"articles", W::KeepLocalRows, F::LeftToNewRows});
    createUnitPriorityView();
    if (m_settings.companyName != QLatin1String("Tivoldra")) {
        mergeFavourites("CAPFAVORITOS", {"NOM", "USUARIO"});
        mergeFavourites("FAVORITOS", {"CODIC_ARTICLE", "USUARIO", "CODI"});
    }
    for (const TableStep &tableStep : middleTables)
        take(tableStep);
    removeOrphanBrandHighlights();
    if (!m_settings.user.isEmpty())
        fixTariffs();
    for (const TableStep &tableStep : lastTables)
        take(tableStep);
    outcome.packageHasRoutes = m_packageHasRoutes;
    outcome.failedSteps = m_failedSteps;
}

bool attach(QSqlDatabase &db, const QString &path)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS bdaux"));
    query.addBindValue(path);
    if (!query.exec()) {
        AppLog::debugPrint(module, function, path + QStringLiteral(": ") + query.lastError().text());
        return false;
    }
    // The package is a download that the merge deletes: what is written to it (its schema
    // statements' table) need not wait for the disk.
    SqlCatalog::run(db, QStringLiteral("PRAGMA bdaux.synchronous = OFF"), module, function);
    return true;
}

void removePackage(const QString &path)
{
    if (!QFile::remove(path))
        AppLog::debugPrint(module, function, QStringLiteral("cannot delete ") + path);
}

} // namespace

Outcome merge(QSqlDatabase &db, const QString &packagePath, const Settings &settings)
{
    Outcome outcome;
    if (!QFile::exists(packagePath))
        return outcome;
    SchemaAdditions::applyToFile(packagePath, settings.holidays ? Schema::Holidays::On : Schema::Holidays::Off);
    if (!attach(db, packagePath)) {
        removePackage(packagePath);
        return outcome;
    }
    PackageSchemaStatements::run(db, packageSchema);
    if (SqlCatalog::run(db, QStringLiteral("BEGIN"), module, function)) {
        Merger merger(db, settings);
        merger.run(outcome);
        outcome.merged = SqlCatalog::run(db, QStringLiteral("COMMIT"), module, function);
        if (!outcome.merged)
            SqlCatalog::run(db, QStringLiteral("ROLLBACK"), module, function);
    }
    SqlCatalog::run(db, QStringLiteral("DETACH DATABASE bdaux"), module, function);
    if (outcome.merged)
        removePackage(packagePath);
    return outcome;
}

Status importPackage(const AppState &app, DataState &data)
{
    if (!QFile::exists(DatabaseFile::packagePath(app.directories)))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("no package database")};
    if (!checkDbConn(app, data, QStringLiteral("ImportarSincro2")))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("no local database")};
    Settings settings;
    settings.companyName = app.settings.nomEmpresa;
    settings.showPromotions = app.settings.showPromociones;
    settings.holidays = app.settings.checkFestivos;
    settings.showCupones = app.settings.showCupones;
    settings.user = app.user;
    const Outcome outcome = merge(data.dbConn, DatabaseFile::packagePath(app.directories), settings);
    releaseCachedPages(data);
    if (!outcome.merged)
        return Failure{Failure::Kind::Data, QStringLiteral("the package database did not merge")};
    if (outcome.packageHasRoutes)
        data.hasWeeklyRoutes = true;
    return {};
}

} // namespace PackageMerge
