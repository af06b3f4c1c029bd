#pragma once

#include "sync/ftp_types.h"

#include <QString>

// What a transfer that succeeded gives back: for a download the full local path written,
// for an upload or append the host followed directly by the remote name; and the bytes moved.
struct FtpSuccess
{
    QString path;
    qint64 bytes = 0;
};

struct FtpDownloadRequest
{
    QString localDir;   // base directory (the caches directory in the app)
    QString localFile;  // relative to localDir; may name a sub-folder, never leave it
    QString remoteFile; // as built by EditionFolder
    // A file that should be a few bytes is refused (Failure::Kind::Data) as soon as more than
    // this has arrived, rather than read whole; none when negative.
    qint64 maxBytes = -1;
};

struct FtpUploadRequest
{
    QString localFile;  // full path
    QString remoteFile; // as built by EditionFolder
};

// The app's one door to the edition's FTP folder (newConnection). Holds an account and
// options, no network connection: each call runs one whole session (connect, log in, one
// transfer, quit) on the calling thread and returns its result. Every network wait is bounded
// by the options' time-out.
//
// A download is written to a temporary file beside the local file and put in its place only
// when complete, so a failed download leaves the previous file as it was. An upload reaches
// its remote name only after the server confirmed the whole file. A local or remote name
// that could leave its folder is refused before any contact. Log lines name the remote file
// and the user, never the password.
class FtpConnection
{
public:
    explicit FtpConnection(FtpAccount account = {}, FtpOptions options = {});

    const FtpAccount &account() const { return m_account; }
    const FtpOptions &options() const { return m_options; }

    // Copies remoteFile into localDir/localFile.
    Result<FtpSuccess> download(const FtpDownloadRequest &request) const;
    // Stores the local file under remoteFile, replacing a file of that name (STOR).
    Result<FtpSuccess> upload(const FtpUploadRequest &request) const;
    // Adds the local file's bytes to the end of remoteFile, creating it when missing (APPE).
    Result<FtpSuccess> append(const FtpUploadRequest &request) const;
    // Whether remoteFile is on the server: its size when the server tells it (SIZE), else
    // whether a listing of its folder names it. A failure means the server could not say.
    Result<bool> exists(const QString &remoteFile) const;

private:
    enum class UploadMode { Replace, Append };
    Result<FtpSuccess> send(const FtpUploadRequest &request, UploadMode mode) const;
    void log(const QString &line) const;
    QString describe() const;

    FtpAccount m_account;
    FtpOptions m_options;
};
