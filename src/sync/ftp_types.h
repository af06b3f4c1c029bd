#pragma once

#include "app/failure.h"
#include "engine/network/tls.h"

#include <QString>

#include <chrono>
#include <optional>

// The account of an FTP connection. Defaults stand for an account the caller left out.
struct FtpAccount
{
    // A name that never resolves: a connection made without a host fails at once.
    static QString placeholderHost() { return QStringLiteral("ftp.invalid"); }

    QString host = placeholderHost();
    QString user = QStringLiteral("anonymous");
    QString password;
    quint16 port = 21;
};

// Whether a failed download says the file is not there: only the server's refusal of the
// file itself (55x). A refusal before it (a busy server, the edition's account refused), a
// transient failure (4xx), a file past its cap, a time-out or a broken line says nothing of
// whether the server has it.
inline bool isMissingFile(const Failure &failure)
{
    return failure.kind == Failure::Kind::UnexpectedReply && failure.text.startsWith(QStringLiteral("55"));
}

// Which connections of a session are secured with explicit TLS (AUTH TLS).
enum class FtpSecurity {
    Plain,
    ControlTls,        // the control connection only; data connections stay plain (PROT C)
    ControlAndDataTls, // the data connections as well (PROT P)
};

// From the edition's two switches: data TLS only counts together with control TLS.
inline FtpSecurity ftpSecurity(bool controlTls, bool dataTls)
{
    if (!controlTls)
        return FtpSecurity::Plain;
    return dataTls ? FtpSecurity::ControlAndDataTls : FtpSecurity::ControlTls;
}

struct FtpOptions
{
    FtpSecurity security = FtpSecurity::Plain;
    // The bound of every network wait: connect, each read and write, each TLS handshake.
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    // Trust for the server's certificate (the peer name is always the account's host).
    QList<QSslCertificate> caCertificates;
    std::optional<QSslCertificate> trustedCertificate;
    // The app maker's own server: sessions with it are always plain and write no log lines.
    QString makerHost;
    // The app's log (AppLog::logFilePath), where sessions append their outcome lines; none
    // are written when empty.
    QString logFile;
    // The bound of a whole session. A server that trickles a few bytes at a time keeps every
    // single wait short of the time-out, so a session may last `sessionGrace` plus the time
    // its bytes take at `minimumThroughput` (bytes a second), and fails as a time-out does
    // past that. The floor is far below any usable line, so a slow but working network
    // finishes however large the file.
    std::chrono::milliseconds sessionGrace = std::chrono::minutes(2);
    qint64 minimumThroughput = 1024;
};
