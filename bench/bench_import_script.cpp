// The back office's import script: inserts and updates on articles and tariff prices (200,000
// lines unless `--size` says), against the sqlite3 shell running the same statements in one
// transaction on a copy of the same database. The package merge has its own benchmark, where
// the shell does the same work as the merge.

#include "bench_support.h"

#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "sync/import_script.h"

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

constexpr int rounds = 5;
// Shared by the seeding and the script: the updates name codes A0 to A19999, so the two must agree
// or part of the updates would match no row.
constexpr int seededArticles = 20000;

// Builds the schema first, since the prepared inserts need its tables, then fills it in one
// transaction, so the seeding does not commit per row. With 20,000 articles and 2 prices each it
// leaves 36,000 price rows, because every tenth article gets none. The first insert that fails
// ends it with false.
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
        // The values are bound by position, so their order has to follow the column list of the
        // prepared statement.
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

// Each step adds four statements and the length is tested only between steps, so the list can run
// over: 10 lines asked for give 12. A statement must stay on one line, as the app's script is
// these joined by line breaks.
QStringList scriptStatements(int scriptLines)
{
    QStringList lines;
    lines.reserve(scriptLines);
    for (int i = 0; lines.size() < scriptLines; ++i) {
        // Wraps round the seeded codes while the inserted N codes keep growing: step 20005 updates
        // A5 again but inserts N20005. For codes such as A10, seeded without prices, the price
        // update finds no seeded row to change.
        const int existing = i % seededArticles;
        // Runs from 1.25 to 50.25 in whole steps. Such quarters are exact in binary, so the sums
        // compared later do not depend on the order in which rows are added.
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

// True only when the whole text was accepted. The file is closed on return, which flushes it
// before a reader opens it.
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The time covers the shell's start, its opening of the database and its exit. The wait has no
// limit, so a large `--size` is not cut short.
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

// A fingerprint of row counts and price sums, cheap enough to compare as text. The seeded
// database, for instance, has 20,000 articles summing to 1,010,000 and 36,000 prices summing to
// 90,000. Descriptions are not part of it.
QString contentsOf(const QString &path)
{
    DatabaseFile::ScopedConnection connection(path);
    QSqlQuery query(connection.database());
    query.exec(QStringLiteral("SELECT (SELECT COUNT(*) || ':' || SUM(tarifa1) FROM articles) || '/' || "
                              "(SELECT COUNT(*) || ':' || SUM(preu) FROM tarixprodu)"));
    return query.next() ? query.value(0).toString() : QString();
}

bool benchScript(const QString &shell, QTemporaryDir &dir, int scriptLines)
{
    // Seeded once and copied for each round, so every run starts from the same rows. Its
    // connection is closed by the time the copies are made.
    const QString base = dir.filePath(QStringLiteral("base.sqlite"));
    if (!makeAppDatabase(base, seededArticles, 2))
        return false;
    const QStringList statements = scriptStatements(scriptLines);
    const QString peerScript = dir.filePath(QStringLiteral("peer.sql"));
    // The shell would commit each statement by itself without this BEGIN and COMMIT. It also needs
    // the semicolons, which the app's line-by-line script goes without.
    if (!writeFile(peerScript, "BEGIN;\n" + statements.join(QStringLiteral(";\n")).toUtf8() + ";\nCOMMIT;\n"))
        return false;
    const QByteArray ourScript = statements.join(u'\n').toUtf8() + '\n';

    std::vector<double> ours;
    std::vector<double> peer;
    for (int round = 0; round < rounds; ++round) {
        // The round's number keeps the names apart, as QFile::copy refuses to overwrite an
        // existing file.
        const QString oursDb = dir.filePath(QStringLiteral("ours%1.sqlite").arg(round));
        const QString peerDb = dir.filePath(QStringLiteral("peer%1.sqlite").arg(round));
        const QString scriptPath = dir.filePath(QStringLiteral("DurvelPC.dll"));
        if (!QFile::copy(base, oursDb) || !QFile::copy(base, peerDb) || !writeFile(scriptPath, ourScript))
            return false;
        // The connection opens before the clock starts and closes when the lambda returns, so the
        // file is released before the contents are compared. The figure is stored before the
        // outcome is checked, but a false return ends the benchmark, so a bad run never reaches
        // the median.
        const auto runOurs = [&] {
            DatabaseFile::ScopedConnection connection(oursDb);
            QElapsedTimer timer;
            timer.start();
            const ImportScript::Outcome outcome = ImportScript::run(connection.database(), scriptPath);
            ours.push_back(elapsedMs(timer));
            // At least, not exactly, `scriptLines`: the list is rounded up to whole groups of
            // four.
            if (outcome.ending == ImportScript::Ending::Committed && outcome.failed == 0
                && outcome.executed >= scriptLines)
                return true;
            std::fprintf(stderr, "bench_import_script: ran %d lines, %d failed\n", outcome.executed, outcome.failed);
            return false;
        };
        // Each side leaves its writes for the disk to flush behind the next; taking turns at
        // going first puts neither always behind the other.
        if (round % 2 == 1)
            peer.push_back(shellOnce(shell, peerScript, peerDb));
        if (!runOurs())
            return false;
        if (round % 2 == 0)
            peer.push_back(shellOnce(shell, peerScript, peerDb));
        // Outside both timings, and needed once only, since later rounds repeat the same
        // statements on copies of the same base.
        if (round == 0 && contentsOf(oursDb) != contentsOf(peerDb)) {
            std::fprintf(stderr, "bench_import_script: the two sides differ\n");
            return false;
        }
    }
    // With five rounds the median is the third fastest, so a single slow round does not set the
    // figure.
    printFigure(QStringLiteral("import script, %1 lines, ms vs sqlite3 (median of %2)").arg(scriptLines).arg(rounds),
                median(ours), median(peer), BenchGoal::atMost(1.0));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QTemporaryDir dir;
    // Checked before the seeding; findExecutable gives an empty string when the shell is not on
    // the PATH.
    if (shell.isEmpty() || !dir.isValid()) {
        std::fprintf(stderr, "bench_import_script: needs the sqlite3 shell and a temporary folder\n");
        return 1;
    }
    if (!benchScript(shell, dir, benchSize(argc, argv, 200000))) {
        std::fprintf(stderr, "bench_import_script: a run failed\n");
        return 1;
    }
    return 0;
}
