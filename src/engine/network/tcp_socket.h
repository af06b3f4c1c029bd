#pragma once

#include "engine/network/tls.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QSslSocket;

// A blocking TCP client connection with one time-out for every wait, and an explicit upgrade
// to TLS once connected (a protocol such as FTP negotiates TLS over a plain start).
//
// Each call blocks the calling thread until it is done, it fails, or nothing has happened on
// the connection for the time-out (an idle bound: a long transfer that keeps moving never
// times out). A failure sets error() and errorString() and leaves the socket unusable.
// It needs a Q(Core)Application but no running event loop.
class TcpSocket
{
public:
    enum class Error {
        None,
        HostNotFound,
        ConnectionRefused,
        TimedOut,
        Closed,        // the peer closed the connection where more was expected
        LineTooLong,
        TlsFailed,
        Other,
    };

    explicit TcpSocket(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~TcpSocket();
    TcpSocket(const TcpSocket &) = delete;
    TcpSocket &operator=(const TcpSocket &) = delete;

    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const { return m_timeout; }

    bool connectToHost(const QString &host, quint16 port);
    // Secures the connected socket (client side) and verifies the peer as `options` say.
    bool startClientEncryption(const TlsOptions &options);
    bool isEncrypted() const;
    QString tlsProtocolName() const;

    // Queues the bytes and waits while more than a few megabytes are still unsent, so a
    // writer can stream without holding a whole file; flush() waits until all are sent.
    bool write(const QByteArray &bytes);
    bool flush();

    // One line up to LF, without the LF and a CR before it; std::nullopt on failure. A line
    // longer than maxLength fails with LineTooLong.
    std::optional<QByteArray> readLine(qsizetype maxLength = 64 * 1024);
    // Up to maxLength bytes as soon as any are there; an empty array at the end of the
    // stream (the peer closed); std::nullopt on failure.
    std::optional<QByteArray> readSome(qsizetype maxLength);
    // Exactly `count` bytes; std::nullopt on failure (including a stream that ends early).
    std::optional<QByteArray> readExactly(qsizetype count);
    // True when bytes are waiting to be read or the peer has closed; never waits.
    bool hasPendingInput();

    // Sends what is queued, closes and waits (bounded) for the peer to see it.
    void close();
    // Drops the connection at once.
    void abort();

    QHostAddress peerAddress() const;
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    bool fail(Error error, const QString &detail = {});
    bool failFromSocket();
    bool waitForInput();
    qint64 unsentBytes() const;

    std::unique_ptr<QSslSocket> m_socket;
    std::chrono::milliseconds m_timeout;
    Error m_error = Error::None;
    QString m_errorString;
};
