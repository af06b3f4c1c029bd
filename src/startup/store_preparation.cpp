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
#include "data/support_copy.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/platform/whole_file.h"
#include "engine/platform/zip_archive.h"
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

void createFolders()
{
    for (const char *name : {"database", "highlights", "destacados", "categorias", "cupones", "tipoproducto", "Docs", "Tmp"})
        QDir().mkpath(Directories::filePath(Base::Caches, QString::fromLatin1(name)));
    for (const char *name : {"Images", "documentoscomerciales"})
        QDir().mkpath(Directories::filePath(Base::Temporary, QString::fromLatin1(name)));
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

// A database left by older versions in the documents directory is moved into place, but only
// where no current database exists: a newer database is never overwritten by an old one.
void moveOldDatabase(StartupContext &context)
{
    const QString old = Directories::filePath(Base::Documents, databaseName);
    if (!QFile::exists(old))
        return;
    if (QFile::exists(context.app.pathDB)) {
        debug(QStringLiteral("checkDatabase"), QStringLiteral("an old database is kept aside: a current one exists"));
        return;
    }
    closeSharedConnection(context.data);
    if (FileCopy::copyFile(old, context.app.pathDB))
        QFile::remove(old);
}

void writeInstallInfo(const QDateTime &now)
{
    WholeFile::write(Directories::filePath(Base::Caches, QStringLiteral("installinfo.txt")),
                     now.toString(QStringLiteral("yyyyMMddHHmm")).toLatin1() + '\n');
}

Schema::Holidays holidays(const AppState &app)
{
    return app.settings.checkFestivos ? Schema::Holidays::On : Schema::Holidays::Off;
}

void createDatabase(StartupContext &context)
{
    writeInstallInfo(context.now());
    const QString shipped = Directories::filePath(Base::Resource, databaseName);
    if (QFile::exists(shipped)) {
        closeSharedConnection(context.data);
        if (!FileCopy::copyFile(shipped, context.app.pathDB))
            debug(QStringLiteral("checkDatabase"), QStringLiteral("the shipped database could not be copied"));
        return;
    }
    // creaDatabase: opening the shared connection creates the empty file.
    if (checkDbConn(context.app, context.data, QStringLiteral("main:creaDatabase")))
        SchemaStep::create(context.data.dbConn, holidays(context.app));
}

void removeLeftoverPackages()
{
    for (const char *name : {"destacados.zip", "highlights.zip", "PELLAMO2.zip", "cupones.zip", "tipoproducto.zip"}) {
        const QString path = Directories::filePath(Base::Caches, QString::fromLatin1(name));
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

} // namespace

QString installDate()
{
    QFile file(Directories::filePath(Base::Caches, QStringLiteral("installinfo.txt")));
    QString line;
    if (file.open(QIODevice::ReadOnly))
        line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return line.isEmpty() ? QStringLiteral("201701010001") : line;
}

void supportUpload(StartupContext &context)
{
    const QString marker = Directories::filePath(Base::Caches, QStringLiteral("easterEgg.txt"));
    if (!QFile::exists(marker))
        return;
    const QString packageDatabase = Directories::filePath(Base::Caches, databaseName);
    const QString archive = Directories::filePath(
        Base::Caches, QStringLiteral("_!BDD") + context.now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".zip"));
    // The copy that leaves the device has its secrets blanked; it keeps the package
    // database's name inside the archive.
    const QString blanked = Directories::filePath(Base::Caches, QStringLiteral("Tmp/") + databaseName);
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
    createFolders();
    DownloadChainFiles::deleteFiles(QStringLiteral("Tmp"), Base::Caches);
    moveOldDatabase(context);
    if (QFile::exists(app.pathDB))
        supportUpload(context);
    else
        createDatabase(context);
    if (checkDbConn(app, context.data, QStringLiteral("main:checkDatabase")))
        SchemaAdditions::apply(context.data.dbConn, holidays(app));
    if (app.hooks.copyInitialFiles)
        app.hooks.copyInitialFiles();
    if (context.hooks.initFileInfo)
        context.hooks.initFileInfo();
    removeLeftoverPackages();
    // Every platform: a phone's back key, Escape on a desktop.
    context.shell.back().installKeyHandler();
    app.lastOrientation = context.engine.stage().orientation() == Orientation::Landscape ? QStringLiteral("landscape")
                                                                                        : QStringLiteral("portrait");
    if (app.hooks.canvisDB)
        app.hooks.canvisDB();
    context.shell.app().showScreen1();
}

} // namespace StorePreparation
