#pragma once

#include "sync/ftp_types.h"

#include <QString>

#include <memory>

class FtpSession;
class QIODevice;
struct FtpTransfer;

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

class FtpSharedSession;

// The app's one door to the edition's FTP folder (newConnection). Holds an account and
// options, no network connection: each call runs one whole session (connect, log in, one
// transfer, quit) on the calling thread and returns its result, or, for a connection made
// with sharing(), one transfer of the shared session. Every network wait is bounded by the
// options' time-out.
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
    // The bytes of a small file that is read and then done with (the version list, the
    // server's times, a password file): nothing is written to disk, so nothing waits for it,
    // and nothing is left behind. More than maxBytes fails as a download's cap does.
    Result<QByteArray> read(const QString &remoteFile, qint64 maxBytes) const;
    // Stores the local file under remoteFile, replacing a file of that name (STOR).
    Result<FtpSuccess> upload(const FtpUploadRequest &request) const;
    // Stores bytes the app made (a script for the back office) the same way, without writing
    // them to a file first.
    Result<FtpSuccess> upload(const QByteArray &content, const QString &remoteFile) const;
    // Adds the local file's bytes to the end of remoteFile, creating it when missing (APPE).
    Result<FtpSuccess> append(const FtpUploadRequest &request) const;
    // Whether remoteFile is on the server: its size when the server tells it (SIZE), else
    // whether a listing of its folder names it. A failure means the server could not say.
    Result<bool> exists(const QString &remoteFile) const;

    // This connection with its transfers going through `shared` (none: a session each).
    FtpConnection sharing(std::shared_ptr<FtpSharedSession> shared) const;

private:
    enum class UploadMode { Replace, Append };
    Result<FtpSuccess> send(const FtpUploadRequest &request, UploadMode mode) const;
    Result<FtpSuccess> sendFrom(QIODevice &source, const QString &remoteFile, UploadMode mode) const;
    // The transfer in a session of its own or in the shared one; `foundBySize` as the
    // session's foundBySize().
    Result<qint64> run(const FtpTransfer &transfer, bool *foundBySize = nullptr) const;
    void log(const QString &line) const;
    QString describe() const;

    FtpAccount m_account;
    FtpOptions m_options;
    std::shared_ptr<FtpSharedSession> m_shared;
};

// One logged-in session for transfers that go to the same server in a row, instead of a
// session each: every session costs a connection, the greeting, TLS and the login before its
// transfer, and the goodbye after it. Whoever knows the transfers come in a row makes one and
// hands it to the connections with sharing(); it says goodbye when the last holder lets it go.
// A transfer that fails ends the shared session as it would end a session of its own, and the
// next transfer opens a new one; so does a transfer whose account or security differs, or one
// that finds the session ended by the server while it was idle. Each transfer keeps the
// time-out of the connection that asks for it. Transfers with TLS on the data connections keep
// a session each (see FtpConnection::run).
class FtpSharedSession
{
public:
    FtpSharedSession();
    ~FtpSharedSession();
    FtpSharedSession(const FtpSharedSession &) = delete;
    FtpSharedSession &operator=(const FtpSharedSession &) = delete;

private:
    friend class FtpConnection;
    Result<qint64> run(const FtpAccount &account, const FtpOptions &options, const FtpTransfer &transfer,
                       bool *foundBySize);
    bool serves(const FtpAccount &account, const FtpOptions &options) const;
    void close();

    std::unique_ptr<FtpSession> m_session;
    FtpAccount m_account;
    FtpOptions m_options;
};
