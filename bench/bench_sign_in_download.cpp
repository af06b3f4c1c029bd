// The sign-in's data download: a demo customer's package of 50,000 articles fetched from the
// demo back office (pyftpdlib on loopback) and imported into a fresh device, with the package's
// script and the customer's own, by the app's download chain; against curl fetching the same
// package, unzip unpacking it and the sqlite3 shell copying its tables into the same device
// database in one transaction. The package's own script is the back office's dialect, which
// only the app's import reads: the peer leaves it out, so it does a little less.

#include "bench_support.h"
#include "demo_backoffice.h"

#include "data/database_file.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"
#include "startup/application.h"
#include "sync/download_chain.h"
#include "sync/import_script.h"
#include "test_root.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int articleCount = 50000;
constexpr int rounds = 3;
const QString customer = QStringLiteral("C0001");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A fresh device: the app started up to its prepared store, `customer` signed in. Returns the
// time the download chain took to fetch and import everything, in ms; with `storeCopy`, the
// prepared store is copied there first, for the peer to import into.
double oursOnce(const DemoBackOffice &office, const QString &storeCopy = {})
{
    TestRoot root;
    StartupHooks hooks;
    hooks.checkInternet = [] { return true; };
    hooks.ftpOptions.timeout = 30s;
    AppState *state = nullptr;
    DataState *data = nullptr;
    int imported = 0;
    hooks.importScript = [&](const QString &path) {
        ImportScript::importScript(*state, *data, path);
        ++imported;
    };
    auto *engine = new TestEngine(root.directories());
    Application app(std::unique_ptr<Engine>(engine), office.edition(), hooks, [] {});
    state = &app.state();
    data = &app.data();
    engine->scenes().registerScene(SceneNames::splash, [] { return std::make_unique<Scene>(); });
    engine->scenes().registerScene(SceneNames::home, [] { return std::make_unique<Scene>(); });
    app.start();
    engine->advance(Application::handOverDelayMs + 10);
    if (!storeCopy.isEmpty()) {
        QFile::remove(storeCopy);
        QFile::copy(app.state().databasePath, storeCopy);
    }
    app.state().user = customer;
    QElapsedTimer timer;
    timer.start();
    app.downloadChain().checkAndDownload();
    // The package's script is imported in the chain; the customer's own arrives over HTTP.
    while (imported < 2 && timer.elapsed() < 300000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        engine->advance(1);
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (imported < 2 || data->articles.isEmpty())
        std::fprintf(stderr, "bench_sign_in_download: %d scripts, %d articles\n", imported, int(data->articles.size()));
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
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!done)
        std::fprintf(stderr, "bench_sign_in_download: the peer's import failed\n");
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    for (const char *tool : {"curl", "unzip", "sqlite3"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "bench_sign_in_download: needs %s\n", tool);
            return 1;
        }
    }
    DemoData::Options edition;
    edition.articleCount = articleCount;
    edition.referenceDate = QDate::currentDate();
    DemoBackOffice office;
    QTemporaryDir work;
    if (!work.isValid() || !office.start(edition)) {
        std::fprintf(stderr, "bench_sign_in_download: %s\n", qPrintable(office.problem()));
        return 1;
    }
    const QDir dir(work.path());
    const QString storeTemplate = dir.filePath(QStringLiteral("store-template.sqlite"));
    std::vector<double> ours{oursOnce(office, storeTemplate)};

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
    for (int round = 1; round < rounds; ++round) {
        ours.push_back(oursOnce(office));
        peer.push_back(peerOnce(office, work.path(), storeTemplate, script));
    }
    printFigure(QStringLiteral("sign-in download+import 50,000 articles vs curl+unzip+sqlite3, ms"), median(ours),
                median(peer));
    return 0;
}
