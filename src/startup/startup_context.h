#pragma once

#include "app/failure.h"
#include "sync/ftp_types.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Engine;
class FtpConnection;
class FtpSharedSession;
class Shell;
struct AppState;
struct DataState;

// What the start-up needs of the layers above it and of the run, handed in by the
// application object. An unset function has the default named beside it.
struct StartupHooks
{
    // CheckInternet. Unset: the reachability probe of the settings.
    std::function<bool()> checkInternet;
    // checkDataUpdate: downloads the server's publication times, compares them with the
    // device's, sets the download flags and answers whether anything is to be downloaded.
    // Unset: the synchronisation's own (UpdateCheck::checkDataUpdate).
    std::function<bool()> checkDataUpdate;
    // ImportarSincro: runs the statements of the user's import script at that path. Unset:
    // the script import of the synchronisation on the shared connection.
    std::function<void(const QString &scriptPath)> importScript;
    // initFileInfo: makes the device's file of update times. Unset: the synchronisation's own
    // (FileInfo::initFileInfo).
    std::function<void()> initFileInfo;
    // ImportarSincro2: merges the package database "trestal.sqlite" of the caches directory
    // into the local one and says whether it was merged. Unset: the synchronisation's own
    // (PackageMerge::importPackage).
    std::function<Status()> mergePackageDatabase;
    // The local time. Unset: the system clock.
    std::function<QDateTime()> now;
    // Options of every FTP session of the start-up (TLS trust, time-out); the security comes
    // from the settings.
    FtpOptions ftpOptions;
    // What all the start-up's FTP tries may take together, counted from the first: a server
    // that accepts and never answers must not hold the window for a time-out per try.
    std::chrono::milliseconds ftpBudget = std::chrono::seconds(20);
};

// The state and services every start-up step works on; nothing of it is owned here.
struct StartupContext
{
    Engine &engine;
    AppState &app;
    DataState &data;
    Shell &shell;
    StartupHooks hooks;
    // The running version is in store review (read once per launch). Kept here, beside the
    // shared state, as only the start-up reads it.
    bool reviewVersion = false;
    // This launch's migrations found the store usable (StoreFile::isUsable) and leave it so:
    // the store preparation a moment later takes it as found instead of reading it again.
    bool storeFoundUsable = false;

    QDateTime now() const;
    bool checkInternet() const;
    // The edition's FTP connection (editionFtpConnection) with the start-up's options. While
    // the app is launching, a try's time-out never reaches past what is left of the launch's
    // shared budget, so once that is spent a try fails at once, as when the server is down;
    // once the launch has handed over, every try has its own whole time-out.
    FtpConnection ftp() const;
    // Steps whose transfers go to the edition's server in a row hold this while they run:
    // meanwhile every connection ftp() gives shares one FTP session (FtpSharedSession),
    // which says goodbye once the last holder lets it go.
    std::shared_ptr<FtpSharedSession> shareFtpSession();
    // The launch has handed over to the screens: the FTP budget no longer applies.
    void endLaunch() { launching = false; }

    bool launching = true;
    mutable std::optional<QDeadlineTimer> ftpDeadline = std::nullopt; // started by the first ftp()
    std::weak_ptr<FtpSharedSession> sharedFtpSession = {};
};
