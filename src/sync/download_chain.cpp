#include "sync/download_chain.h"

#include "app/file_safe_code.h"
#include "app/log.h"
#include "data/readers_articles.h"
#include "data/readers_configuration.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "data/store_file.h"
#include "engine/platform/directories.h"
#include "engine/platform/whole_file.h"
#include "sales/line_recalculation.h"
#include "sync/download_chain_files.h"
#include "sync/edition_folder.h"
#include "sync/file_info.h"
#include "sync/package_decryption.h"
#include "sync/update_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace {

using Base = Directories::Base;

void debug(const QString &function, const QString &message)
{
    AppLog::debugPrint(QStringLiteral("main"), function, message);
}

const QString packageDatabase = QStringLiteral("trestal.sqlite");
const QString backOfficeScript = QStringLiteral("DurvelPC.dll");
// No banner, highlight, category or coupon picture comes near this; a larger entry is not one.
const ZipArchive::UnpackLimits imageLimits{16 * 1024 * 1024, std::nullopt};

} // namespace

struct DownloadChain::Package
{
    enum class SecondTry { UserFolderAgain, Root, None };
    enum class Kind { Data, Images, Documents };

    bool DownloadFlags::*flag;
    const char *fileName;
    SecondTry secondTry;
    Kind kind;
    const char *folder; // of the images, in the caches directory
    int position;       // in the device file of update times; 0 for none
    int serverLine;     // in the server's file of times; 0 for none
};

namespace {

using Package = DownloadChain::Package;

// The chain's order: the data first, so that the images that follow match it.
const std::array<Package, 7> packages{{
    {&DownloadFlags::dataPackage, "PELLAMO2.zip", Package::SecondTry::UserFolderAgain, Package::Kind::Data, "", 2, 1},
    {&DownloadFlags::categoryImages, "categorias.zip", Package::SecondTry::Root, Package::Kind::Images, "categorias",
     5, 2},
    {&DownloadFlags::featuredBanners, "destacados.zip", Package::SecondTry::Root, Package::Kind::Images, "destacados",
     4, 3},
    {&DownloadFlags::carouselImages, "highlights.zip", Package::SecondTry::Root, Package::Kind::Images, "highlights",
     3, 4},
    {&DownloadFlags::commercialDocuments, "DocComerciales.zip", Package::SecondTry::None, Package::Kind::Documents, "",
     0, 0},
    {&DownloadFlags::couponImages, "cupones.zip", Package::SecondTry::Root, Package::Kind::Images, "cupones", 7, 6},
    {&DownloadFlags::productTypeImages, "tipoproducto.zip", Package::SecondTry::UserFolderAgain, Package::Kind::Images,
     "tipoproducto", 8, 7},
}};

} // namespace

DownloadChain::DownloadChain(SalesContext &sales, Services services)
    : m_sales(sales)
    , m_services(std::move(services))
{
}

void DownloadChain::downloadFiles(const QString &userCode)
{
    AppState &app = m_sales.app;
    if (m_services.keepAwake)
        m_services.keepAwake(true);
    for (;;) {
        const auto next = std::find_if(packages.begin(), packages.end(),
                                       [&app](const Package &package) { return app.downloadFlags.*package.flag; });
        if (next == packages.end())
            break;
        if (next->kind == Package::Kind::Data)
            app.downloading = true;
        fetch(*next, userCode);
        // Whatever came of it: a chain always ends.
        app.downloadFlags.*next->flag = false;
        if (next->kind == Package::Kind::Data)
            app.downloading = false;
    }
    if (m_services.keepAwake)
        m_services.keepAwake(false);
    app.downloading = false;
}

void DownloadChain::fetch(const Package &package, const QString &userCode)
{
    const QString &signedIn = m_sales.app.user;
    Status arrived = download(package, signedIn);
    if (!arrived && package.secondTry != Package::SecondTry::None)
        arrived = download(package, package.secondTry == Package::SecondTry::Root ? QString() : signedIn);
    if (!arrived && package.kind == Package::Kind::Data)
        m_dataPackage = lostDataPackage(arrived.failure());
    if (!arrived || package.kind == Package::Kind::Documents)
        return;
    // A package that cannot be placed stays where it is; the next check asks for it again.
    const Status placed = unpackAndPlace(package, userCode);
    if (!placed)
        debug(QStringLiteral("BaixaFitxers"),
              QString::fromLatin1(package.fileName) + QStringLiteral(" skipped: ") + placed.failure().text);
    if (package.kind == Package::Kind::Data)
        m_dataPackage = !placed ? DataPackage::Refused
            : m_dataImported    ? DataPackage::Imported
                                : DataPackage::NotWanted;
}

DownloadChain::DataPackage DownloadChain::lostDataPackage(const Failure &failure)
{
    if (isMissingFile(failure))
        return DataPackage::Absent;
    const bool onTheWay = failure.kind == Failure::Kind::Network || failure.kind == Failure::Kind::Tls;
    return onTheWay ? DataPackage::CutOff : DataPackage::Refused;
}

QString DownloadChain::cachesFile(const QString &name) const
{
    return m_sales.app.directories.filePath(Base::Caches, name);
}

Status DownloadChain::download(const Package &package, const QString &remoteFolderUser) const
{
    const QString name = QString::fromLatin1(package.fileName);
    const std::optional<QString> remote =
        EditionFolder(m_sales.app.settings.ftpFolder).userOrRootFile(remoteFolderUser, name);
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe user code")};
    if (!m_services.ftp)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("no edition connection")};
    if (const Result<FtpSuccess> downloaded = m_services.ftp().download({m_sales.app.cacheDirectory, name, *remote});
        !downloaded)
        return downloaded.failure();
    return {};
}

Status DownloadChain::unpackAndPlace(const Package &package, const QString &userCode)
{
    const QString name = QString::fromLatin1(package.fileName);
    const QString archive = cachesFile(name);
    // A script left by an earlier package must not run again with this one's data.
    if (package.kind == Package::Kind::Data)
        QFile::remove(cachesFile(backOfficeScript));
    for (bool decrypted = false;; decrypted = true) {
        Status placed;
        const Status unpacked = DownloadChainFiles::unpackAside(
            archive,
            [&](const QString &folder, const QStringList &names) {
                if (package.kind == Package::Kind::Data)
                    placed = placeData(folder, names, userCode);
                else
                    placeImages(package, folder, names);
            },
            package.kind == Package::Kind::Data ? ZipArchive::UnpackLimits{} : imageLimits);
        if (unpacked) {
            // Placed or refused, it has been read: a refused one would only be refused again.
            QFile::remove(archive);
            return placed;
        }
        debug(QStringLiteral("BaixaFitxers"), name + QStringLiteral(": ") + unpacked.failure().text);
        // Packages may be stored encrypted; one that does not decrypt to a package is skipped
        // and deleted.
        if (decrypted) {
            QFile::remove(archive); // its time is not recorded, so the next check asks again
            return unpacked;
        }
        if (const Status decryption = PackageDecryption::decryptFile(archive, m_sales.app.settings.packageKey.reveal());
            !decryption) {
            QFile::remove(archive);
            return decryption;
        }
    }
}

Status DownloadChain::placeData(const QString &folder, const QStringList &names, const QString &userCode)
{
    // The back office packs the two files side by side; anything in a folder is not its work
    // and could stand for a local file (the database itself), so the package is refused.
    for (const QString &entry : names) {
        if (!FileSafeCode::isPlainFileName(entry))
            return Failure{Failure::Kind::Data, QStringLiteral("data package refused: it holds ") + entry};
    }
    // A database that does not even open (other bytes, a link entry's target path) could only
    // fail the merge, so the package is refused before anything of it is placed.
    const bool withDatabase = names.contains(packageDatabase);
    if (withDatabase && !StoreFile::isDatabase(folder + u'/' + packageDatabase))
        return Failure{Failure::Kind::Data,
                       QStringLiteral("data package refused: its ") + packageDatabase
                           + QStringLiteral(" is not a database")};
    AppState &app = m_sales.app;
    if (userCode.isEmpty() || userCode == app.user) {
        const QString &caches = app.cacheDirectory;
        if (withDatabase && !DownloadChainFiles::moveReplacing(folder, packageDatabase, caches))
            return Failure{Failure::Kind::LocalFile, QStringLiteral("could not place ") + packageDatabase};
        if (names.contains(backOfficeScript) && !DownloadChainFiles::moveReplacing(folder, backOfficeScript, caches))
            debug(QStringLiteral("BaixaFitxers"), QStringLiteral("could not place ") + backOfficeScript);
        // Only an imported package records its time; any other is fetched again next time.
        if (const Status imported = importData(withDatabase ? PackageDatabase::Arrived : PackageDatabase::Absent);
            !imported)
            return imported;
        if (m_services.fetchUserScript)
            m_services.fetchUserScript();
    }
    recordArrival(packages[0], cachesFile(QString::fromLatin1(packages[0].fileName)));
    return {};
}

// The time the next check compares with the server's is the one the server published for
// the package: a package published in the same second as the last download, or while the
// device's clock runs ahead of the server's, is then still newer. Without a published time
// (the times could not be had, or the server names none) the package's local arrival stands.
void DownloadChain::recordArrival(const Package &package, const QString &arrived)
{
    const qint64 published = m_serverTimes && package.serverLine > 0 ? m_serverTimes->line(package.serverLine) : 0;
    const qint64 arrival = published > 0 ? published : QFileInfo(arrived).lastModified().toSecsSinceEpoch();
    FileInfo::saveFileDownload(m_sales.app.directories, package.position, QString::number(arrival), m_sales.app.user);
}

Status DownloadChain::importData(PackageDatabase database)
{
    const bool withPackageDatabase = database == PackageDatabase::Arrived;
    AppState &app = m_sales.app;
    DataState &data = m_sales.data;
    // The script is written for the merged data: after a failed merge it does not run.
    if (withPackageDatabase && m_services.mergePackageDatabase) {
        if (const Status merged = m_services.mergePackageDatabase(); !merged)
            return merged;
    }
    m_dataImported = true;
    if (m_services.importScript && QFile::exists(cachesFile(backOfficeScript)))
        m_services.importScript(cachesFile(backOfficeScript));
    checkConfiguration(app, data);
    readConfiguration(app, data);
    if (app.hooks.postRebreDB)
        app.hooks.postRebreDB();
    readHistory(app, data);
    readReceipts(app, data);
    readArticles(app, data);
    if (withPackageDatabase)
        repriceCartLines(m_sales);
    if (!WholeFile::write(cachesFile(QStringLiteral("PELLAMO2.txt")), QByteArrayLiteral("   ")))
        debug(QStringLiteral("BaixaFitxers"), QStringLiteral("could not write PELLAMO2.txt"));
    return {};
}

void DownloadChain::placeImages(const Package &package, const QString &folder, const QStringList &names)
{
    recordArrival(package, m_sales.app.cacheDirectory);
    const QString target = cachesFile(QString::fromLatin1(package.folder));
    for (const QString &name : names) {
        // An image package feeds its own folder and nothing below or beside it.
        if (!FileSafeCode::isPlainFileName(name)) {
            debug(QStringLiteral("BaixaFitxers"), QStringLiteral("entry not delivered: ") + name);
            continue;
        }
        if (!DownloadChainFiles::moveReplacing(folder, name, target))
            debug(QStringLiteral("BaixaFitxers"), QStringLiteral("could not place ") + name);
    }
}

void DownloadChain::checkAndDownload(const QString &previousUser)
{
    AppState &app = m_sales.app;
    m_dataImported = false;
    m_dataPackage = DataPackage::NotWanted;
    m_serverTimes.reset();
    if (m_services.releaseHomeImages)
        m_services.releaseHomeImages();
    const FileInfo::DeviceTimes device = FileInfo::readDeviceTimes(app.directories);
    // Decided before anything reaches the network, and acted on whatever it does: another
    // customer's documents, receipts, orders, cart and images never stay beside the new one's.
    // Only a sign-in can bring another customer: the anonymous road (a password not remembered,
    // a sign-out) keeps the last customer's cart and orders for his return, and a device file
    // last written on that road names nobody, so it is no customer to compare with.
    const auto otherCustomer = [&app](const QString &known) { return !known.isEmpty() && known != app.user; };
    const bool customerChanged = !app.user.isEmpty() && (otherCustomer(device.user) || otherCustomer(previousUser));
    if (customerChanged)
        forgetPreviousUser();
    if (m_services.checkInternet && !m_services.checkInternet())
        return;
    app.downloadFlags = {};
    app.downloadFlags.dataPackage = true;
    bool checked = false;
    if (m_services.ftp) {
        if (const Result<FileInfo::ServerTimes> server = UpdateCheck::fetchServerTimes(m_services.ftp(), app)) {
            app.downloadFlags = UpdateCheck::compareForDownload(
                *server, device, app.user, app.settings.imatgesCategoria, !m_sales.data.productTypes.isEmpty());
            m_serverTimes = *server;
            checked = true;
        }
    }
    if (customerChanged) {
        DownloadFlags &flags = app.downloadFlags;
        flags.categoryImages = flags.carouselImages = flags.featuredBanners = flags.couponImages =
            flags.productTypeImages = flags.dataPackage = true;
    }
    // A check that could not compare is no check: the resume check is to ask again at once,
    // not a whole interval later.
    if (checked && m_services.recordCheckTime)
        m_services.recordCheckTime();
    downloadFiles();
}

void DownloadChain::forgetPreviousUser()
{
    AppState &app = m_sales.app;
    DataState &data = m_sales.data;
    if (checkDbConn(app, data, QStringLiteral("DescargarSN"))) {
        data.dbConn.transaction();
        // The customer's own row goes too: should the new customer's data package not arrive,
        // no other customer's record is read as his.
        for (const char *table :
             {"CAPDOCS", "LINDOCS", "CapCobros", "LINVENTA", "LINVENTATEMP", "CAPVENTA", "clients"}) {
            QSqlQuery query(data.dbConn);
            if (!query.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)))
                debug(QStringLiteral("DescargarSN"), query.lastError().text());
        }
        data.dbConn.commit();
    }
    for (const char *folder : {"destacados", "highlights", "cupones", "tipoproducto"})
        DownloadChainFiles::deleteFiles(app.directories.filePath(Base::Caches, QString::fromLatin1(folder)));
}

void repriceCartLines(SalesContext &sales)
{
    if (sales.data.cartLines.isEmpty() || sales.app.user.isEmpty())
        return;
    // By position: the recalculation rewrites the line in place.
    for (qsizetype i = 0; i < sales.data.cartLines.size(); ++i) {
        CartLine &line = sales.data.cartLines[i];
        if (!line.precioPersonalizado)
            recalculateLine(sales, line, Repricing::LookUpAgain);
    }
}
