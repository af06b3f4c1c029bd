// The package merge: a package of articles (50,000 unless `--size` says) with their tariff prices merged into a
// device's database (a signed-in user, so the tariff fixes run), against the sqlite3 shell
// copying the same package tables into the same database in one transaction, the replaced
// articles table with the schema's indexes.

#include "bench_support.h"

#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_description.h"
#include "data/schema_step.h"
#include "engine/platform/directories.h"
#include "sync/package_merge.h"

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

// What the shell runs: the package at `packagePath` (a copy of `definitionPath`) with its
// tables that have rows copied into the local ones.
QString shellScript(const QString &packagePath, const QString &definitionPath)
{
    QString script =
        QStringLiteral("ATTACH DATABASE '%1' AS bdaux;\nBEGIN;\nDROP TABLE main.articles;\n").arg(packagePath);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_definition"));
    {
        db.setDatabaseName(definitionPath);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'articles'"));
        query.next();
        script +=
            query.value(0).toString() + QStringLiteral(";\nINSERT INTO main.articles SELECT * FROM bdaux.articles;\n");
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_definition"));
    const Schema::Table *articles = Schema::findTable(QStringLiteral("articles"));
    for (const Schema::Index &index : articles->indexes)
        script += Schema::createIndexStatement(*articles, index, Schema::IfMissing::No) + QStringLiteral(";\n");
    for (const char *table : {"TARIXPRODU", "MARCAS"})
        script += QStringLiteral("DELETE FROM main.%1;\nINSERT INTO main.%1 SELECT * FROM bdaux.%1;\n")
                      .arg(QLatin1String(table));
    return script + QStringLiteral("COMMIT;\n");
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

int articlesIn(const QString &path)
{
    DatabaseFile::ScopedConnection connection(path);
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM articles")) && query.next() ? query.value(0).toInt() : -1;
}

// The merge's time in ms; -1 when it did not merge every article.
double oursOnce(const Directories &directories, const PackageMerge::Settings &settings, int articleCount)
{
    DatabaseFile::ScopedConnection connection(DatabaseFile::localPath(directories));
    QElapsedTimer timer;
    timer.start();
    const PackageMerge::Outcome outcome =
        PackageMerge::merge(connection.database(), DatabaseFile::packagePath(directories), settings);
    const double elapsed = elapsedMs(timer);
    const int merged = articlesIn(DatabaseFile::localPath(directories));
    if (!outcome.merged || outcome.failedSteps > 0 || merged != articleCount) {
        std::fprintf(stderr, "bench_package_merge: merged %d, %d failed steps, %d articles\n", int(outcome.merged),
                     outcome.failedSteps, merged);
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
    const QString localTemplate = dir.filePath(QStringLiteral("local-template.sqlite"));
    const QString packageTemplate = dir.filePath(QStringLiteral("package-template.sqlite"));
    if (!prepare(localTemplate) || !prepare(packageTemplate) || !fillPackage(packageTemplate, articleCount)) {
        std::fprintf(stderr, "bench_package_merge: could not prepare the databases\n");
        return 1;
    }
    PackageMerge::Settings settings;
    settings.user = QStringLiteral("U1");
    // The device as a previous import left it, so that every round replaces rows.
    if (!reset(directories, localTemplate, packageTemplate))
        return 1;
    if (oursOnce(directories, settings, articleCount) < 0)
        return benchFailed("bench_package_merge", QStringLiteral("the first merge failed"));
    QFile::remove(localTemplate);
    QFile::copy(DatabaseFile::localPath(directories), localTemplate);

    const QString script = dir.filePath(QStringLiteral("merge.sql"));
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(shellScript(DatabaseFile::packagePath(directories), packageTemplate).toUtf8());
    }
    std::vector<double> ours;
    std::vector<double> peer;
    const auto runOurs = [&] {
        ours.push_back(reset(directories, localTemplate, packageTemplate)
                           ? oursOnce(directories, settings, articleCount)
                           : -1);
        return ours.back() >= 0;
    };
    const auto runPeer = [&] {
        if (!reset(directories, localTemplate, packageTemplate))
            return false;
        peer.push_back(shellOnce(directories, shell, script));
        return articlesIn(DatabaseFile::localPath(directories)) == articleCount;
    };
    // Each side leaves its writes for the disk to flush behind the next; taking turns at going
    // first puts neither always behind the other.
    for (int round = 0; round < rounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        if (!(oursFirst ? runOurs() && runPeer() : runPeer() && runOurs()))
            return benchFailed("bench_package_merge", QStringLiteral("a merge or the shell's copy failed"));
    }
    printFigure(QStringLiteral("merge %1 articles vs sqlite3 shell copy, ms (median of %2)").arg(articleCount).arg(rounds),
                median(ours), median(peer), BenchGoal::atMost(1.1));
    return 0;
}
