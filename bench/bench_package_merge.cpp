// The package merge: a package of articles (50,000 unless `--size` says) with their tariff prices merged into a
// device's database on the app's shared connection (a signed-in user, so the tariff fixes run),
// against the sqlite3 shell doing the same work in one transaction with the same connection
// settings: the articles table replaced with the schema's indexes made after the rows, the
// tariff prices copied with the user's fixes by the merge's own statement (the indexes made
// again after the rows, as the merge does), the sales-unit prices added, the brands copied and
// the sent orders deleted. The other tables are empty in both databases, and the shell's own
// start and exit are taken off its time.

#include "bench_support.h"

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/database_file.h"
#include "data/db/sql_catalog.h"
#include "data/schema_additions.h"
#include "data/schema_description.h"
#include "data/schema_step.h"
#include "data/shared_connection.h"
#include "engine/platform/directories.h"
#include "sync/package_merge.h"
#include "sync/tariff_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int rounds = 7;

bool prepare(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    DatabaseFile::ScopedConnection connection(path);
    SchemaStep::create(connection.database(), Schema::Holidays::Off);
    SchemaAdditions::apply(connection.database(), Schema::Holidays::Off);
    return connection.isOpen();
}

// Articles, a T1 price for each, a T3 price for every second and a T5 price for every fifth
// (so the fixes have rows to leave out), and the brands.
bool fillPackage(const QString &path, int articleCount)
{
    DatabaseFile::ScopedConnection connection(path);
    QSqlDatabase &db = connection.database();
    db.transaction();
    QSqlQuery article(db);
    article.prepare(
        QStringLiteral("INSERT INTO articles (codic_article, desc_article, barcode, preunet, tarifa1, existencias, "
                       "familia, SubFamilia, marca, unidadmedida, unidadmedidaventa, idcategoria) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'UD', ?, ?)"));
    QSqlQuery tariff(db);
    tariff.prepare(
        QStringLiteral("INSERT INTO TARIXPRODU (codic_tarifa, codic_article, preu, cant_minima) VALUES (?, ?, ?, ?)"));
    const auto addTariff = [&tariff](const char *code, const QString &articleCode, double price, int minimum) {
        tariff.addBindValue(QString::fromLatin1(code));
        tariff.addBindValue(articleCode);
        tariff.addBindValue(price);
        tariff.addBindValue(minimum);
        return tariff.exec();
    };
    for (int i = 0; i < articleCount; ++i) {
        const QString code = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
        for (const QVariant &value :
             {QVariant(code), QVariant(QStringLiteral("Article description %1").arg((i * 7919) % articleCount)),
              QVariant(QStringLiteral("84%1").arg(i, 11, 10, QLatin1Char('0'))), QVariant(1.25 + i % 100),
              QVariant(1.25 + i % 100), QVariant(i % 50), QVariant(QStringLiteral("F%1").arg(i % 40)),
              QVariant(QStringLiteral("S%1").arg(i % 200)), QVariant(QStringLiteral("M%1").arg(i % 60)),
              QVariant(i % 3 == 0 ? QStringLiteral("CAJ") : QString()), QVariant(QStringLiteral(";C%1;").arg(i % 30))})
            article.addBindValue(value);
        if (!article.exec() || !addTariff("T1", code, 2.0 + i % 7, i % 4)
            || (i % 2 == 0 && !addTariff("T3", code, 1.5 + i % 7, i % 3))
            || (i % 5 == 0 && !addTariff("T5", code, 1.0, 0)))
            return false;
    }
    QSqlQuery query(db);
    for (int i = 0; i < 60; ++i)
        query.exec(QStringLiteral("INSERT INTO marcas (codic, descripcio) VALUES ('M%1', 'Brand %1')").arg(i));
    return db.commit();
}

QStringList column(QSqlDatabase &db, const QString &sql)
{
    QStringList values;
    QSqlQuery query(db);
    if (query.exec(sql)) {
        while (query.next())
            values.append(query.value(0).toString());
    }
    return values;
}

// The shared connection's own settings, so that the shell writes and caches as the app does.
QString connectionSettings(QSqlDatabase &shared)
{
    QString settings;
    for (const char *pragma : {"synchronous", "cache_size"})
        settings +=
            QStringLiteral("PRAGMA %1 = %2;\n")
                .arg(QLatin1String(pragma), column(shared, QStringLiteral("PRAGMA ") + QLatin1String(pragma)).value(0));
    return settings;
}

// The tariff copy as the merge makes it: the local table emptied, its indexes dropped, the
// package's rows copied with the user's fixes, the indexes made again.
QString tariffCopy(QSqlDatabase &local, QSqlDatabase &package)
{
    const QStringList indexNames = column(local,
                                          QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                         "AND tbl_name = 'tarixprodu' AND sql IS NOT NULL"));
    const QStringList indexDefinitions = column(local,
                                                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' "
                                                               "AND tbl_name = 'tarixprodu' AND sql IS NOT NULL"));
    QString script = QStringLiteral("DELETE FROM main.tarixprodu;\n");
    for (const QString &name : indexNames)
        script += QStringLiteral("DROP INDEX main.%1;\n").arg(SqlCatalog::quoted(name));
    script += TariffCopy::statement(
                  QStringLiteral("main.tarixprodu"), SqlCatalog::columnNames(local, QStringLiteral("tarixprodu")),
                  QStringLiteral("bdaux.TARIXPRODU"), SqlCatalog::columnNames(package, QStringLiteral("TARIXPRODU")))
        + QStringLiteral(";\n");
    for (const QString &definition : indexDefinitions)
        script += definition + QStringLiteral(";\n");
    return script;
}

// What the shell runs: the package at `packagePath` (a copy of `packageTemplate`) merged into
// the device's database (a copy of `localTemplate`), with the settings of `shared`.
QString shellScript(QSqlDatabase &shared, const QString &packagePath, const QString &localTemplate,
                    const QString &packageTemplate)
{
    DatabaseFile::ScopedConnection local(localTemplate);
    DatabaseFile::ScopedConnection package(packageTemplate);
    QString script = connectionSettings(shared)
        + QStringLiteral("ATTACH DATABASE '%1' AS bdaux;\nBEGIN;\nDROP TABLE main.articles;\n").arg(packagePath)
        + column(package.database(),
                 QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'articles'"))
              .value(0)
        + QStringLiteral(";\nINSERT INTO main.articles SELECT * FROM bdaux.articles;\n");
    const Schema::Table *articles = Schema::findTable(QStringLiteral("articles"));
    for (const Schema::Index &index : articles->indexes)
        script += Schema::createIndexStatement(*articles, index, Schema::IfMissing::No) + QStringLiteral(";\n");
    script += tariffCopy(local.database(), package.database());
    script += QStringLiteral("DELETE FROM main.MARCAS;\nINSERT INTO main.MARCAS SELECT * FROM bdaux.MARCAS;\n");
    script += TariffCopy::salesUnitPrices() + QStringLiteral(";\n");
    return script + QStringLiteral("DELETE FROM CAPVENTA;\nDELETE FROM LINVENTA;\nCOMMIT;\n");
}

// Fresh copies of the device's database and of the package, as every merge finds them.
bool reset(const Directories &directories, const QString &localTemplate, const QString &packageTemplate)
{
    QFile::remove(DatabaseFile::localPath(directories));
    QFile::remove(DatabaseFile::packagePath(directories));
    QDir().mkpath(QFileInfo(DatabaseFile::localPath(directories)).path());
    QDir().mkpath(QFileInfo(DatabaseFile::packagePath(directories)).path());
    return QFile::copy(localTemplate, DatabaseFile::localPath(directories))
        && QFile::copy(packageTemplate, DatabaseFile::packagePath(directories));
}

// What a merge leaves: every article, and of the tariff prices (fillPackage) the T1 price of an
// article without another tariff, every T3 price and the T5 price of an article without a T3 one.
bool holdsTheMerge(const QString &path, int articleCount)
{
    int tariffs = 0;
    for (int i = 0; i < articleCount; ++i)
        tariffs += (i % 2 != 0 && i % 5 != 0) + (i % 2 == 0) + (i % 5 == 0 && i % 2 != 0);
    DatabaseFile::ScopedConnection connection(path);
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM articles), (SELECT COUNT(*) FROM TARIXPRODU)"))
        && query.next() && query.value(0).toInt() == articleCount && query.value(1).toInt() == tariffs;
}

// The merge's time in ms on the app's shared connection, from its opening to its closing (as
// the shell's time runs); -1 when it did not merge every article and tariff price.
double oursOnce(const AppState &app, const PackageMerge::Settings &settings, int articleCount)
{
    PackageMerge::Outcome outcome;
    QElapsedTimer timer;
    timer.start();
    {
        DataState data;
        if (!checkDbConn(app, data, QStringLiteral("bench")))
            return -1;
        outcome = PackageMerge::merge(data.dbConn, DatabaseFile::packagePath(app.directories), settings);
    }
    const double elapsed = elapsedMs(timer);
    if (!outcome.merged || outcome.failedSteps > 0 || !holdsTheMerge(app.databasePath, articleCount)) {
        std::fprintf(stderr, "bench_package_merge: merged %d, %d failed steps\n", int(outcome.merged),
                     outcome.failedSteps);
        return -1;
    }
    return elapsed;
}

double shellOnce(const Directories &directories, const QString &shell, const QString &script)
{
    QProcess process;
    process.setStandardInputFile(script);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(shell, {DatabaseFile::localPath(directories)});
    process.waitForFinished(-1);
    return elapsedMs(timer);
}

// What the shell takes to start, open the database and exit, which the merge has no part of.
double shellStartMs(const Directories &directories, const QString &shell, const QString &emptyScript)
{
    std::vector<double> starts;
    for (int round = 0; round < rounds; ++round)
        starts.push_back(shellOnce(directories, shell, emptyScript));
    return median(starts);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int articleCount = benchSize(argc, argv, 50000);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QTemporaryDir dir;
    if (shell.isEmpty() || !dir.isValid()) {
        std::fprintf(stderr, "bench_package_merge: needs the sqlite3 shell and a temporary folder\n");
        return 1;
    }
    const Directories directories = Directories::rootedIn(dir.path());
    AppState app;
    applyStorageLocations(app, directories);
    const QString localTemplate = dir.filePath(QStringLiteral("local-template.sqlite"));
    const QString packageTemplate = dir.filePath(QStringLiteral("package-template.sqlite"));
    if (!prepare(localTemplate) || !prepare(packageTemplate) || !fillPackage(packageTemplate, articleCount)) {
        std::fprintf(stderr, "bench_package_merge: could not prepare the databases\n");
        return 1;
    }
    PackageMerge::Settings settings;
    settings.user = QStringLiteral("U1");
    // The device as a previous import left it, so that every round replaces rows; the shared
    // connection leaves the file in its journal mode.
    if (!reset(directories, localTemplate, packageTemplate))
        return 1;
    if (oursOnce(app, settings, articleCount) < 0)
        return benchFailed("bench_package_merge", QStringLiteral("the first merge failed"));
    QFile::remove(localTemplate);
    QFile::copy(DatabaseFile::localPath(directories), localTemplate);

    const QString script = dir.filePath(QStringLiteral("merge.sql"));
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        DataState data;
        if (!checkDbConn(app, data, QStringLiteral("bench")))
            return 1;
        file.write(
            shellScript(data.dbConn, DatabaseFile::packagePath(directories), localTemplate, packageTemplate).toUtf8());
    }
    const QString emptyScript = dir.filePath(QStringLiteral("empty.sql"));
    {
        QFile file(emptyScript);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("SELECT 1;\n");
    }
    if (!reset(directories, localTemplate, packageTemplate))
        return 1;
    const double shellStart = shellStartMs(directories, shell, emptyScript);
    std::vector<double> ours;
    std::vector<double> peer;
    const auto runOurs = [&] {
        ours.push_back(reset(directories, localTemplate, packageTemplate) ? oursOnce(app, settings, articleCount) : -1);
        return ours.back() >= 0;
    };
    const auto runPeer = [&] {
        if (!reset(directories, localTemplate, packageTemplate))
            return false;
        peer.push_back(shellOnce(directories, shell, script) - shellStart);
        return holdsTheMerge(DatabaseFile::localPath(directories), articleCount);
    };
    // Each side leaves its writes for the disk to flush behind the next; taking turns at going
    // first puts neither always behind the other.
    for (int round = 0; round < rounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        if (!(oursFirst ? runOurs() && runPeer() : runPeer() && runOurs()))
            return benchFailed("bench_package_merge", QStringLiteral("a merge or the shell's copy failed"));
    }
    printFigure(QStringLiteral("merge %1 articles vs sqlite3 shell, same work, ms (median of %2)")
                    .arg(articleCount)
                    .arg(rounds),
                median(ours), median(peer), BenchGoal::atMost(1.1));
    return 0;
}
