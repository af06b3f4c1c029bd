// The back office's import script: 200,000 inserts and updates on articles and tariff prices,
// against the sqlite3 shell running the same statements in one transaction on a copy of the
// same database. Then the package merge of a 50,000-article package, against the shell
// copying the same tables from the attached package in one transaction.

#include "bench_support.h"

#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "sync/import_script.h"
#include "sync/package_merge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

constexpr int rounds = 3;
constexpr int scriptLines = 200000;
constexpr int seededArticles = 20000;
constexpr int packageArticles = 50000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool makeAppDatabase(const QString &path, int articles, int pricesPerArticle)
{
    DatabaseFile::ScopedConnection connection(path);
    QSqlDatabase &db = connection.database();
    SchemaStep::create(db, Schema::Holidays::Off);
    SchemaAdditions::apply(db, Schema::Holidays::Off);
    QSqlQuery article(db);
    QSqlQuery price(db);
    QSqlQuery unit(db);
    db.transaction();
    article.prepare(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, unidadmedida, "
                                   "unidadmedidaventa, marca) VALUES (?, ?, ?, 'UN', ?, 'B1')"));
    price.prepare(
        QStringLiteral("INSERT INTO tarixprodu (codic_tarifa, codic_article, preu, unidadmedida, cant_minima) "
                       "VALUES (?, ?, ?, 'UN', ?)"));
    unit.prepare(QStringLiteral("INSERT INTO unidadmedida_producto (codic_article, unidadmedida, cantidad) "
                                "VALUES (?, 'CAJ', 6)"));
    for (int i = 0; i < articles; ++i) {
        const QString code = QStringLiteral("A%1").arg(i);
        article.addBindValue(code);
        article.addBindValue(QStringLiteral("Article %1").arg(i));
        article.addBindValue(1.0 + i % 100);
        article.addBindValue(i % 10 == 0 ? QStringLiteral("CAJ") : QStringLiteral("UN"));
        if (!article.exec())
            return false;
        for (int p = 0; p < pricesPerArticle; ++p) {
            if (i % 10 == 0)
                break; // articles sold by the box take a derived price
            price.addBindValue(QStringLiteral("T%1").arg(p + 1));
            price.addBindValue(code);
            price.addBindValue(2.0 + p);
            price.addBindValue(p);
            if (!price.exec())
                return false;
        }
        unit.addBindValue(code);
        if (!unit.exec())
            return false;
    }
    return db.commit();
}

QStringList scriptStatements()
{
    QStringList lines;
    lines.reserve(scriptLines);
    for (int i = 0; lines.size() < scriptLines; ++i) {
        const int existing = i % seededArticles;
        const QString value = QString::number(1.25 + i % 50);
        lines << QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, unidadmedida) "
                                "VALUES ('N%1', 'New article %1', %2, 'UN')")
                     .arg(i)
                     .arg(value)
              << QStringLiteral("UPDATE articles SET tarifa1 = %2, desc_article = 'Renamed %1' "
                                "WHERE codic_article = 'A%1'")
                     .arg(existing)
                     .arg(value)
              << QStringLiteral("INSERT INTO tarixprodu (codic_tarifa, codic_article, preu, unidadmedida) "
                                "VALUES ('T1', 'N%1', %2, 'UN')")
                     .arg(i)
                     .arg(value)
              << QStringLiteral("UPDATE tarixprodu SET preu = %2 WHERE codic_tarifa = 'T1' "
                                "AND codic_article = 'A%1'")
                     .arg(existing)
                     .arg(value);
    }
    return lines;
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

double shellOnce(const QString &shell, const QString &script, const QString &database)
{
    QProcess process;
    process.setStandardInputFile(script);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(shell, {database});
    process.waitForFinished(-1);
    return elapsedMs(timer);
}

QString contentsOf(const QString &path)
{
    DatabaseFile::ScopedConnection connection(path);
    QSqlQuery query(connection.database());
    query.exec(QStringLiteral("SELECT (SELECT COUNT(*) || ':' || SUM(tarifa1) FROM articles) || '/' || "
                              "(SELECT COUNT(*) || ':' || SUM(preu) FROM tarixprodu)"));
    return query.next() ? query.value(0).toString() : QString();
}

bool benchScript(const QString &shell, QTemporaryDir &dir)
{
    const QString base = dir.filePath(QStringLiteral("base.sqlite"));
    if (!makeAppDatabase(base, seededArticles, 2))
        return false;
    const QStringList statements = scriptStatements();
    const QString peerScript = dir.filePath(QStringLiteral("peer.sql"));
    if (!writeFile(peerScript, "BEGIN;\n" + statements.join(QStringLiteral(";\n")).toUtf8() + ";\nCOMMIT;\n"))
        return false;
    const QByteArray ourScript = statements.join(u'\n').toUtf8() + '\n';

    std::vector<double> ours;
    std::vector<double> peer;
    for (int round = 0; round < rounds; ++round) {
        const QString oursDb = dir.filePath(QStringLiteral("ours%1.sqlite").arg(round));
        const QString peerDb = dir.filePath(QStringLiteral("peer%1.sqlite").arg(round));
        const QString scriptPath = dir.filePath(QStringLiteral("DurvelPC.dll"));
        if (!QFile::copy(base, oursDb) || !QFile::copy(base, peerDb) || !writeFile(scriptPath, ourScript))
            return false;
        {
            DatabaseFile::ScopedConnection connection(oursDb);
            QElapsedTimer timer;
            timer.start();
            const ImportScript::Outcome outcome = ImportScript::run(connection.database(), scriptPath);
            ours.push_back(elapsedMs(timer));
            if (outcome.ending != ImportScript::Ending::Committed || outcome.failed != 0)
                return false;
        }
        peer.push_back(shellOnce(shell, peerScript, peerDb));
        if (round == 0 && contentsOf(oursDb) != contentsOf(peerDb)) {
            std::fprintf(stderr, "bench_import_script: the two sides differ\n");
            return false;
        }
    }
    printFigure(QStringLiteral("import script, 200000 lines, ms (median of %1)").arg(rounds), median(ours),
                median(peer));
    return true;
}

bool benchMerge(const QString &shell, QTemporaryDir &dir)
{
    const QString package = dir.filePath(QStringLiteral("package.sqlite"));
    const QString emptyLocal = dir.filePath(QStringLiteral("empty.sqlite"));
    if (!makeAppDatabase(package, packageArticles, 2) || !makeAppDatabase(emptyLocal, 0, 0))
        return false;
    const QString peerScript = dir.filePath(QStringLiteral("merge.sql"));
    if (!writeFile(peerScript,
                   QByteArray("ATTACH DATABASE '") + package.toUtf8()
                       + "' AS bdaux;\nBEGIN;\n"
                         "DROP TABLE articles;\nCREATE TABLE articles AS SELECT * FROM bdaux.articles;\n"
                         "DELETE FROM tarixprodu;\nINSERT INTO tarixprodu SELECT * FROM bdaux.tarixprodu;\n"
                         "DELETE FROM unidadmedida_producto;\n"
                         "INSERT INTO unidadmedida_producto SELECT * FROM bdaux.unidadmedida_producto;\n"
                         "COMMIT;\n"))
        return false;

    std::vector<double> ours;
    std::vector<double> peer;
    PackageMerge::Settings settings;
    settings.user = QStringLiteral("U1");
    for (int round = 0; round < rounds; ++round) {
        const QString oursDb = dir.filePath(QStringLiteral("merge_ours%1.sqlite").arg(round));
        const QString peerDb = dir.filePath(QStringLiteral("merge_peer%1.sqlite").arg(round));
        const QString packageCopy = dir.filePath(QStringLiteral("trestal%1.sqlite").arg(round));
        if (!QFile::copy(emptyLocal, oursDb) || !QFile::copy(emptyLocal, peerDb) || !QFile::copy(package, packageCopy))
            return false;
        {
            DatabaseFile::ScopedConnection connection(oursDb);
            QElapsedTimer timer;
            timer.start();
            const PackageMerge::Outcome outcome = PackageMerge::merge(connection.database(), packageCopy, settings);
            ours.push_back(elapsedMs(timer));
            if (!outcome.merged)
                return false;
        }
        peer.push_back(shellOnce(shell, peerScript, peerDb));
    }
    printFigure(QStringLiteral("package merge, 50000 articles, ms (median of %1)").arg(rounds), median(ours),
                median(peer));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QTemporaryDir dir;
    if (shell.isEmpty() || !dir.isValid()) {
        std::fprintf(stderr, "bench_import_script: needs the sqlite3 shell and a temporary folder\n");
        return 1;
    }
    if (!benchScript(shell, dir) || !benchMerge(shell, dir)) {
        std::fprintf(stderr, "bench_import_script: a run failed\n");
        return 1;
    }
    return 0;
}
