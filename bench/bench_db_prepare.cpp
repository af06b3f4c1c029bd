// A first launch's database preparation: the schema step and every addition on a new file,
// against the sqlite3 shell running the same statements from one file in one transaction.

#include "bench_support.h"

#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// Times two ways of building the same SQLite database and prints their medians side by side. The
// main function writes the statements of both schema lists to one script, then each round builds
// one file through the app's own classes and one through the shell fed with that script. The files
// of round 0 are then compared by table and column names, and a mismatch ends the run with 1
// before a figure is printed.
constexpr int rounds = 15;

double oursOnce(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    {
        // The inner block destroys the connection before the clock is read, so closing it counts
        // in the time.
        DatabaseFile::ScopedConnection connection(path);
        SchemaStep::create(connection.database(), Schema::Holidays::Off);
        SchemaAdditions::apply(connection.database(), Schema::Holidays::Off);
    }
    return elapsedMs(timer);
}

double shellOnce(const QString &shell, const QString &script, const QString &path)
{
    QProcess process;
    process.setStandardInputFile(script);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice()); // the list's expected failures
    QElapsedTimer timer;
    timer.start();
    process.start(shell, {path});
    // -1 waits without a time limit; the figure includes starting the process and its exit.
    process.waitForFinished(-1);
    return elapsedMs(timer);
}

// Tables and columns of a file, to make sure both sides built the same database.
QString shapeOf(const QString &path)
{
    DatabaseFile::ScopedConnection connection(path);
    QSqlQuery query(connection.database());
    // Ordering by table and then cid makes the text independent of creation order between tables,
    // but not of column order within one: t with a, b gives "t.a,t.b".
    query.exec(QStringLiteral("SELECT m.name || '.' || p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                              "WHERE m.type = 'table' ORDER BY m.name, p.cid"));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names.join(u',');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QTemporaryDir dir;
    if (shell.isEmpty() || !dir.isValid()) {
        std::fprintf(stderr, "bench_db_prepare: needs the sqlite3 shell and a temporary folder\n");
        return 1;
    }

    // The block below closes the file, flushing its buffer, before the shell reads it.
    const QString script = dir.filePath(QStringLiteral("prepare.sql"));
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QStringList statements =
            SchemaStep::statements(Schema::Holidays::Off) + SchemaAdditions::statements(Schema::Holidays::Off);
        file.write("BEGIN;\n");
        for (const QString &sql : statements)
            file.write(sql.toUtf8() + ";\n");
        file.write("COMMIT;\n");
    }

    std::vector<double> ours;
    std::vector<double> peer;
    for (int round = 0; round < rounds; ++round) {
        // A new file name each round keeps every build a first one.
        ours.push_back(oursOnce(dir.filePath(QStringLiteral("ours%1.sqlite").arg(round))));
        peer.push_back(shellOnce(shell, script, dir.filePath(QStringLiteral("shell%1.sqlite").arg(round))));
    }
    const QString ourShape = shapeOf(dir.filePath(QStringLiteral("ours0.sqlite")));
    // Two failed builds would both give an empty shape and compare equal, hence the separate test.
    if (ourShape.isEmpty() || ourShape != shapeOf(dir.filePath(QStringLiteral("shell0.sqlite")))) {
        std::fprintf(stderr, "bench_db_prepare: the two sides built different databases\n");
        return 1;
    }
    printFigure(QStringLiteral("cold database preparation, ms (median of %1)").arg(rounds), median(ours), median(peer),
                BenchGoal::atMost(1.0));
    return 0;
}
