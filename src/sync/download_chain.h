#pragma once

#include "sales/sales_context.h"
#include "sync/file_info.h"
#include "sync/ftp_connection.h"

#include <functional>
#include <optional>
#include <utility>

// The package download chain: fetches, one after the other, the packages whose download
// flags are set, unpacks them aside, imports the data package into the local database and
// places the images of the others in their folders, recording for each the time the server
// published it (its local arrival when the server's times were not had), which the next
// data-update check compares.
//
//     DownloadChain chain(sales, services);
//     chain.checkAndDownload();   // DescargarSN: compare, clear a previous user's data, fetch
//
// Order and tries, a package a step (the user's folder is the root when nobody is signed in):
//     PELLAMO2.zip       user folder, then the user folder again   data: imported
//     categorias.zip     user folder, then the root                -> "categorias/"
//     destacados.zip     user folder, then the root                -> "destacados/"
//     highlights.zip     user folder, then the root                -> "highlights/"
//     DocComerciales.zip user folder only                           left as downloaded
//     cupones.zip        user folder, then the root                -> "cupones/"
//     tipoproducto.zip   user folder, then the user folder again   -> "tipoproducto/"
// A package that does not unpack is decrypted in place once and unpacked again; one that still
// does not is deleted. A data package's leftover "DurvelPC.dll" goes before it is unpacked. From the data
// package only "trestal.sqlite" and "DurvelPC.dll" reach the caches root, and a data package
// holding anything in a folder is refused whole; an image package delivers only plain file
// names. A refused or failed package changes nothing on the device and records no time, so
// the next check asks for it again; neither does a data package whose database did not merge.
// Every flag is cleared once its package was tried.
class DownloadChain
{
public:
    // What the chain needs of the layers around it; an unset function is skipped.
    struct Services
    {
        std::function<FtpConnection()> ftp;                          // the edition's connection
        std::function<bool()> checkInternet;                         // CheckInternet
        std::function<void()> recordCheckTime;                       // updateCheckUpdateDate
        std::function<void()> releaseHomeImages;                     // TreuImatges of the home, when it exists
        std::function<Status()> mergePackageDatabase;                // ImportarSincro2: whether it committed
        std::function<void(const QString &scriptPath)> importScript; // ImportarSincro
        std::function<void()> fetchUserScript;                       // fetches and runs the user's own script
        std::function<void(bool awake)> keepAwake;                   // the device's idle timer off while true
    };

    DownloadChain(SalesContext &sales, Services services);

    // The hooks only the screens can fill, attached once they exist (the application object
    // builds the chain before any screen is registered).
    void setReleaseHomeImages(std::function<void()> release) { m_services.releaseHomeImages = std::move(release); }
    void setKeepAwake(std::function<void(bool awake)> keepAwake) { m_services.keepAwake = std::move(keepAwake); }

    // BaixaFitxers: works through the set flags until none is left. The data package is
    // imported only when `userCode` is empty or the signed-in user.
    void downloadFiles(const QString &userCode = {});

    // DescargarSN. First the change of customer: a signed-in user other than the one of the
    // last download (line 1 of the device file, when it names one) or than `previousUser` (the
    // last one signed in, when known) has the previous customer's documents, receipts, orders,
    // cart lines, row of `clients` and images removed, with or without network. Nobody signed
    // in (the anonymous road) is never a change: nothing is removed. Without network nothing more. Then it fetches
    // the server's times and sets the flags by the download comparison (only the data package
    // when they cannot be had), every package after a change of customer, records the check's
    // time only when the server's times were had, and runs downloadFiles().
    void checkAndDownload(const QString &previousUser = QString());

    // Whether the last checkAndDownload() merged or imported a data package.
    bool dataImported() const { return m_dataImported; }
    // What became of the data package in the last checkAndDownload(). Whatever it was short of
    // Imported, its time stays as it was, so the next check asks for it again; the device goes
    // on with the data it had, and the user is to be told when it did not arrive.
    enum class DataPackage {
        NotWanted, // the device's was current, or there was no network to ask
        Imported,
        Absent,  // the server has none for this device (55x)
        CutOff,  // the line lost it on the way: dropped or stalled in both tries
        Refused, // the server refused to send it, or it was no package or did not merge
    };
    DataPackage dataPackageOutcome() const { return m_dataPackage; }

    // One row of the chain's table (download_chain.cpp).
    struct Package;

private:
    void fetch(const Package &package, const QString &userCode);
    static DataPackage lostDataPackage(const Failure &failure);
    QString cachesFile(const QString &name) const;
    Status download(const Package &package, const QString &remoteFolderUser) const;
    Status unpackAndPlace(const Package &package, const QString &userCode);
    Status placeData(const QString &folder, const QStringList &names, const QString &userCode);
    void placeImages(const Package &package, const QString &folder, const QStringList &names);
    void recordArrival(const Package &package, const QString &arrived);
    // Whether the data package brought its database, to be merged before the script runs.
    enum class PackageDatabase { Absent, Arrived };
    Status importData(PackageDatabase database);
    void forgetPreviousUser();

    SalesContext &m_sales;
    Services m_services;
    bool m_dataImported = false;
    DataPackage m_dataPackage = DataPackage::NotWanted;
    std::optional<FileInfo::ServerTimes> m_serverTimes; // as the last check had them
};

// CheckProductesCarrito: with a user signed in, every cart line without a custom price is
// priced again (RecalculaLinea, looking the price up again); otherwise nothing changes.
void repriceCartLines(SalesContext &sales);
