#include "startup/store_preparation.h"

#include "app/app_state.h"
#include "app/file_copy.h"
#include "app/log.h"
#include "app/screen_metrics.h"
#include "data/data_state.h"
#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "data/shared_connection.h"
#include "data/store_file.h"
#include "data/support_copy.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/platform/alerts.h"
#include "engine/platform/whole_file.h"
#include "engine/platform/zip_archive.h"
#include "lang/lang.h"
#include "modules/app_control.h"
#include "modules/shell.h"
#include "startup/startup_context.h"
#include "sync/download_chain_files.h"
#include "sync/edition_folder.h"
#include "sync/ftp_connection.h"

#include <QDir>
#include <QFile>

namespace StorePreparation {
namespace {

using Base = Directories::Base;

const QString module = QStringLiteral("main");
const QString databaseName = QStringLiteral("trestal.sqlite");

void debug(const QString &function, const QString &message)
{
    AppLog::debugPrint(module, function, message);
}

void createFolders(const Directories &directories)
{
    for (const char *name :
         {"database", "highlights", "destacados", "categorias", "cupones", "tipoproducto", "Docs", "Tmp"})
        QDir().mkpath(directories.filePath(Base::Caches, QString::fromLatin1(name)));
    for (const char *name : {"Images", "documentoscomerciales"})
        QDir().mkpath(directories.filePath(Base::Temporary, QString::fromLatin1(name)));
}

// A database file is about to be replaced: nothing may hold it open.
void closeSharedConnection(DataState &data)
{
    const QString name = data.dbConn.connectionName();
    data.dbConn.close();
    data.dbConn = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

// Where a new store is built: beside its place, so that a rename puts it there whole.
QString buildingPath(const AppState &app)
{
    return app.databasePath + QStringLiteral(".building");
}

// With its journal and write-ahead log files, so none of them meets a file built later.
void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

bool hasUsableStore(const StartupContext &context)
{
    return context.storeFoundUsable || StoreFile::isUsable(context.app.databasePath);
}

// A database left by older versions in the documents directory is moved into place, but only
// where no usable current database exists: a newer database is never overwritten by an old
// one. When the copy fails (a full disk) the old file stays where it is, for the next start,
// and no new store takes its place.
Status moveOldDatabase(StartupContext &context)
{
    const QString old = context.app.directories.filePath(Base::Documents, databaseName);
    if (!QFile::exists(old))
        return {};
    if (hasUsableStore(context)) {
        debug(QStringLiteral("checkDatabase"), QStringLiteral("an old database is kept aside: a current one exists"));
        return {};
    }
    closeSharedConnection(context.data);
    if (QFile::exists(context.app.databasePath)) {
        const Result<QString> aside = StoreFile::moveAside(context.app.databasePath, context.now());
        if (!aside)
            return aside.failure();
    }
    // copyFile writes whole or not at all.
    if (!FileCopy::copyFile(old, context.app.databasePath))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("the old database could not be moved into place")};
    QFile::remove(old);
    return {};
}

Status writeInstallInfo(const Directories &directories, const QDateTime &now)
{
    if (!WholeFile::write(directories.filePath(Base::Caches, QStringLiteral("installinfo.txt")),
                          now.toString(QStringLiteral("yyyyMMddHHmm")).toLatin1() + '\n'))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("installinfo.txt could not be written")};
    return {};
}

Schema::Holidays holidays(const AppState &app)
{
    return app.settings.checkFestivos ? Schema::Holidays::On : Schema::Holidays::Off;
}

// The shipped database, or the schema step and the additions (creaDatabase), into `path`.
void buildDatabase(StartupContext &context, const QString &path)
{
    const QString shipped = context.app.directories.filePath(Base::Resource, databaseName);
    if (QFile::exists(shipped)) {
        if (!FileCopy::copyFile(shipped, path))
            debug(QStringLiteral("checkDatabase"), QStringLiteral("the shipped database could not be copied"));
        return;
    }
    DatabaseFile::ScopedConnection connection(path);
    if (!connection.isOpen())
        return;
    SchemaStep::create(connection.database(), holidays(context.app));
    SchemaAdditions::apply(connection.database(), holidays(context.app));
}

// A new store is built under another name and renamed into place only once it is usable, so
// that a failed creation (a full disk) never leaves a file that later starts take for a store.
Status createDatabase(StartupContext &context)
{
    const QString building = buildingPath(context.app);
    removeWithJournal(building);
    buildDatabase(context, building);
    if (!StoreFile::isUsable(building)) {
        removeWithJournal(building);
        return Failure{Failure::Kind::LocalFile, QStringLiteral("a new database could not be written")};
    }
    if (!QFile::rename(building, context.app.databasePath)) {
        removeWithJournal(building);
        return Failure{Failure::Kind::LocalFile, QStringLiteral("the new database could not be put in place")};
    }
    return writeInstallInfo(context.app.directories, context.now());
}

// The local store as this start leaves it: the one found when it is usable (with a pending
// support upload), else a new one, with an unusable file put aside first.
Status prepareStore(StartupContext &context)
{
    if (const Status moved = moveOldDatabase(context); !moved)
        return moved;
    AppState &app = context.app;
    if (hasUsableStore(context)) {
        supportUpload(context);
        return {};
    }
    closeSharedConnection(context.data);
    if (QFile::exists(app.databasePath)) {
        const Result<QString> aside = StoreFile::moveAside(app.databasePath, context.now());
        if (!aside)
            return aside.failure();
        debug(QStringLiteral("checkDatabase"), QStringLiteral("an unusable database was put aside as ") + *aside);
    }
    return createDatabase(context);
}

// Without a store nothing the app shows would work: the user is told, in their language,
// and the app ends. Nothing that exists has been removed.
void refuseStart(StartupContext &context, const Failure &failure)
{
    debug(QStringLiteral("checkDatabase"), failure.text);
    AppControl &control = context.shell.app();
    control.showFirstScreen();
    const Alert alert{context.app.settings.nomEmpresa,
                      Lang::text(QStringLiteral("error_local_store_unavailable")),
                      {Lang::text(QStringLiteral("action_exit"))}};
    context.engine.alerts().show(alert, [&control](int) { control.exit(); });
}

void removeLeftoverPackages(const Directories &directories)
{
    for (const char *name : {"destacados.zip", "highlights.zip", "PELLAMO2.zip", "cupones.zip", "tipoproducto.zip"}) {
        const QString path = directories.filePath(Base::Caches, QString::fromLatin1(name));
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

} // namespace

QString installDate(const Directories &directories)
{
    QFile file(directories.filePath(Base::Caches, QStringLiteral("installinfo.txt")));
    QString line;
    if (file.open(QIODevice::ReadOnly))
        line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return line.isEmpty() ? QStringLiteral("201701010001") : line;
}

void supportUpload(StartupContext &context)
{
    const Directories &directories = context.app.directories;
    const QString marker = directories.filePath(Base::Caches, QStringLiteral("easterEgg.txt"));
    if (!QFile::exists(marker))
        return;
    const QString packageDatabase = directories.filePath(Base::Caches, databaseName);
    const QString archive = directories.filePath(
        Base::Caches,
        QStringLiteral("_!BDD") + context.now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".zip"));
    // The copy that leaves the device has its secrets blanked; it keeps the package
    // database's name inside the archive.
    const QString blanked = directories.filePath(Base::Caches, QStringLiteral("Tmp/") + databaseName);
    if (QFile::exists(packageDatabase) && SupportCopy::writeBlankedCopy(packageDatabase, blanked)
        && ZipArchive::packFile(blanked, archive)) {
        const std::optional<QString> remote =
            EditionFolder(context.app.settings.ftpFolder).rootFile(EditionFiles::supportDatabase());
        // Best effort: without the copy the app starts all the same, and the session has
        // already logged why it failed.
        if (remote)
            static_cast<void>(context.ftp().upload({archive, *remote}));
    }
    QFile::remove(blanked);
    QFile::remove(packageDatabase);
    QFile::remove(archive);
    QFile::remove(marker);
}

void checkDatabase(StartupContext &context)
{
    AppState &app = context.app;
    adaptMeasures(app);
    createFolders(app.directories);
    DownloadChainFiles::deleteFiles(app.directories.filePath(Base::Caches, QStringLiteral("Tmp")));
    if (const Status store = prepareStore(context); !store) {
        refuseStart(context, store.failure());
        return;
    }
    if (checkDbConn(app, context.data, QStringLiteral("main:checkDatabase")))
        SchemaAdditions::apply(context.data.dbConn, holidays(app));
    if (app.hooks.copyInitialFiles)
        app.hooks.copyInitialFiles();
    if (context.hooks.initFileInfo)
        context.hooks.initFileInfo();
    removeLeftoverPackages(app.directories);
    // Every platform: a phone's back key, Escape on a desktop.
    context.shell.back().installKeyHandler();
    app.lastOrientation = context.engine.stage().orientation() == Orientation::Landscape ? QStringLiteral("landscape")
                                                                                         : QStringLiteral("portrait");
    if (app.hooks.canvisDB)
        app.hooks.canvisDB();
    context.shell.app().showFirstScreen();
}

} // namespace StorePreparation
