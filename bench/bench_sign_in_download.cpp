// The whole sign-in of a demo customer whose package holds a catalogue (50,000 articles unless
// `--size` says), on a fresh device running the application as it ships against the demo back
// office (pyftpdlib on loopback): from the tap on the login button to the home shown, so the
// download, the unpacking, the package merge, the scripts' import and what the sign-in does
// after them (the catalogue read again included) are all on the clock. Against curl fetching
// the same package, unzip unpacking it and the sqlite3 shell copying its tables into the same
// prepared device database in one transaction. The package's own script is the back office's
// dialect, which only the app's import reads: the peer leaves it out, so it does a little less.
// A sign-in that merged nothing, imported no script or shows too few articles fails the
// benchmark.

#include "bench_demo_device.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int rounds = 3;
const QString customer = QStringLiteral("C0001");

// The sign-in's time in ms on a fresh device, -1 when it did not do the whole work; with
// `storeCopy`, the device's prepared store is copied there before the sign-in, for the peer.
double oursOnce(const DemoBackOffice &office, int articleCount, const QString &storeCopy = {})
{
    DemoDevice device;
    device.launch(office);
    if (!device.reachSignInForm()) {
        std::fprintf(stderr, "bench_sign_in_download: no sign-in form: %s\n", qPrintable(device.describe()));
        return -1;
    }
    if (!storeCopy.isEmpty()) {
        QFile::remove(storeCopy);
        QFile::copy(device.databasePath(), storeCopy);
    }
    QElapsedTimer timer;
    timer.start();
    const bool home = device.submitSignIn() && device.reachHome();
    const double elapsed = elapsedMs(timer);
    // The package's script is imported in the chain, the customer's own after it.
    if (!home || device.merges != 1 || device.imports < 2 || device.articles() < articleCount / 2) {
        std::fprintf(stderr, "bench_sign_in_download: the sign-in reached %s\n", qPrintable(device.describe()));
        return -1;
    }
    return elapsed;
}

QStringList tableColumns(QSqlDatabase &db, const QString &table)
{
    QStringList columns;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (query.next())
        columns << query.value(1).toString();
    return columns;
}

// The shell's import: every package table into the device's (its common columns), a table the
// device lacks made from the package's.
QString shellScript(const QString &store, const QString &package)
{
    QString script = QStringLiteral("ATTACH DATABASE '%1' AS bdaux;\nBEGIN;\n").arg(package);
    {
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_local"));
        local.setDatabaseName(store);
        QSqlDatabase served = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_package"));
        served.setDatabaseName(package);
        local.open();
        served.open();
        QSqlQuery tables(served);
        tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            const QStringList ours = tableColumns(local, table);
            if (ours.isEmpty()) {
                script += QStringLiteral("CREATE TABLE main.\"%1\" AS SELECT * FROM bdaux.\"%1\";\n").arg(table);
                continue;
            }
            QStringList common;
            for (const QString &column : tableColumns(served, table)) {
                if (ours.contains(column, Qt::CaseInsensitive))
                    common << u'"' + column + u'"';
            }
            script +=
                QStringLiteral("DELETE FROM main.\"%1\";\nINSERT INTO main.\"%1\" (%2) SELECT %2 FROM bdaux.\"%1\";\n")
                    .arg(table, common.join(u','));
        }
        local.close();
        served.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_local"));
    QSqlDatabase::removeDatabase(QStringLiteral("bench_package"));
    return script + QStringLiteral("COMMIT;\n");
}

bool run(const QString &program, const QStringList &arguments, const QByteArray &input = {},
         const QString &inputFile = {})
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    const bool done =
        process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!done)
        std::fprintf(stderr, "bench_sign_in_download: %s: %s\n", qPrintable(program),
                     process.readAllStandardError().left(400).constData());
    return done;
}

// curl reads the account from its standard input, so the password is on no command line.
bool fetch(const DemoBackOffice &office, const QString &remote, const QString &local)
{
    const QByteArray config =
        QStringLiteral("user = \"%1:%2\"\n").arg(office.edition().ftpUser, office.edition().ftpPass.reveal()).toUtf8();
    return run(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-K"), QStringLiteral("-"),
                QStringLiteral("-o"), local, office.ftpUrl(remote)},
               config);
}

// Fetch, unpack and import into a fresh copy of the device's prepared store; ms.
double peerOnce(const DemoBackOffice &office, const QString &work, const QString &storeTemplate, const QString &script)
{
    const QDir dir(work);
    const QString store = dir.filePath(QStringLiteral("device.sqlite"));
    QFile::remove(store);
    QFile::copy(storeTemplate, store);
    QDir(dir.filePath(QStringLiteral("unpacked"))).removeRecursively();
    QElapsedTimer timer;
    timer.start();
    const QString zip = dir.filePath(QStringLiteral("PELLAMO2.zip"));
    const bool done = fetch(office, QStringLiteral("users/%1/PELLAMO2.zip").arg(customer), zip)
        && run(QStringLiteral("unzip"),
               {QStringLiteral("-q"), QStringLiteral("-o"), zip, QStringLiteral("-d"),
                dir.filePath(QStringLiteral("unpacked"))})
        && run(QStringLiteral("sqlite3"), {store}, {}, script);
    const double elapsed = elapsedMs(timer);
    if (!done) {
        std::fprintf(stderr, "bench_sign_in_download: the peer's import failed\n");
        return -1;
    }
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int articleCount = benchSize(argc, argv, 50000);
    for (const char *tool : {"curl", "unzip", "sqlite3"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return benchFailed("bench_sign_in_download", QStringLiteral("needs ") + QLatin1String(tool));
    }
    DemoData::Options edition;
    edition.articleCount = articleCount;
    edition.referenceDate = QDate::currentDate().addDays(-2);
    DemoBackOffice office;
    QTemporaryDir work;
    if (!work.isValid() || !office.start(edition)) {
        std::fprintf(stderr, "bench_sign_in_download: %s\n", qPrintable(office.problem()));
        return 1;
    }
    const QDir dir(work.path());
    const QString storeTemplate = dir.filePath(QStringLiteral("store-template.sqlite"));
    std::vector<double> ours{oursOnce(office, articleCount, storeTemplate)};
    if (ours.back() < 0)
        return 1;

    // The peer's script, written once from the package and the prepared store.
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    if (!fetch(office, QStringLiteral("users/%1/PELLAMO2.zip").arg(customer), dir.filePath(QStringLiteral("p.zip")))
        || !run(QStringLiteral("unzip"),
                {QStringLiteral("-q"), QStringLiteral("-o"), dir.filePath(QStringLiteral("p.zip")),
                 QStringLiteral("-d"), unpacked}))
        return 1;
    const QString script = dir.filePath(QStringLiteral("import.sql"));
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(shellScript(storeTemplate, QDir(unpacked).filePath(QStringLiteral("trestal.sqlite"))).toUtf8());
    }
    std::vector<double> peer{peerOnce(office, work.path(), storeTemplate, script)};
    if (peer.back() < 0)
        return 1;
    for (int round = 1; round < rounds; ++round) {
        ours.push_back(oursOnce(office, articleCount));
        peer.push_back(peerOnce(office, work.path(), storeTemplate, script));
        if (ours.back() < 0 || peer.back() < 0)
            return 1;
    }
    printFigure(QStringLiteral("whole sign-in, %1 articles, ms vs curl+unzip+sqlite3").arg(articleCount), median(ours),
                median(peer), BenchGoal::atMost(1.3));
    return 0;
}
