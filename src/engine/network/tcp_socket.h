#pragma once

#include "engine/network/tls.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// A blocking TCP client connection with one time-out for every wait, and an explicit upgrade
// to TLS once connected (a protocol such as FTP negotiates TLS over a plain start).
//
// It sits on the system socket and OpenSSL directly rather than on QSslSocket: a file
// transfer needs to send its TLS close without closing the socket, to see the peer's TLS
// close as the end of the stream, to resume another connection's TLS session, and to read
// straight into the caller's buffer.
//
// Each call blocks the calling thread until it is done, it fails, or nothing has happened on
// the connection for the time-out (an idle bound: a long transfer that keeps moving never
// times out). A peer that trickles keeps every wait short of that bound, so the calls that
// would wait on it for ever have a deadline of their own as well: write() the one its caller
// gives, close() the time-out for the whole of it. A failure sets error() and errorString()
// and leaves the socket unusable.
// It needs a Q(Core)Application but no running event loop.
class TcpSocket
{
public:
    enum class Error {
        None,
        HostNotFound,
        ConnectionRefused,
        TimedOut,
        Closed, // the peer closed the connection where more was expected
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
    // With `sessionOwner`, resumes the TLS session of that socket's connection (servers that
    // tie an FTP data connection to its control connection require it).
    bool startClientEncryption(const TlsOptions &options, const TcpSocket *sessionOwner = nullptr);
    bool isEncrypted() const;
    // Whether the handshake resumed an earlier session.
    bool isSessionResumed() const;
    QString tlsProtocolName() const;

    // Hands all the bytes to the system, waiting as long as it takes them in, up to
    // `deadline`: past it the write fails with TimedOut however the bytes were moving.
    // flush() is kept for callers that mark the end of a message (nothing stays queued here).
    bool write(const QByteArray &bytes, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    bool write(const char *data, qint64 size, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    bool flush();
    // Lets the system hold only about `bytes` written but not yet sent (where it can): a bulk
    // writer then waits for the peer's window instead of queueing far ahead of it, and each
    // block goes out in the writer's own time as it is written.
    void setUnsentLimit(int bytes);

    // One line up to LF, without the LF and a CR before it; std::nullopt on failure. A line
    // longer than maxLength fails with LineTooLong.
    std::optional<QByteArray> readLine(qsizetype maxLength = 64 * 1024);
    // Up to maxLength bytes as soon as any are there; an empty array at the end of the
    // stream (the peer closed); std::nullopt on failure.
    std::optional<QByteArray> readSome(qsizetype maxLength);
    // The same into the caller's buffer: the count read, 0 at the end of the stream, -1 on
    // failure. A TLS close from the peer ends the stream as a TCP close does.
    qint64 readSome(char *data, qint64 maxLength);
    // Exactly `count` bytes; std::nullopt on failure (including a stream that ends early).
    std::optional<QByteArray> readExactly(qsizetype count);
    // True when bytes are waiting to be read or the peer has closed; never waits.
    bool hasPendingInput();

    // Ends the connection cleanly: sends our TLS close (when secured) and our end of the
    // stream, reads and discards until the peer closes, and only then closes the socket; the
    // whole of it within the time-out, however slowly the peer goes on sending. Closing with
    // unread input would make the system reset the connection, and a peer that has not yet
    // read all we sent loses the rest.
    void close();
    // Drops the connection at once.
    void abort();

    QHostAddress peerAddress() const;
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    struct Tls;
    enum class Wait { Readable, Writable };

    bool fail(Error error, const QString &detail = {});
    bool failFromErrno(int error);
    bool waitFor(Wait wait, int timeoutMs);
    bool waitWithin(Wait wait, const QDeadlineTimer &deadline);
    qint64 receive(char *data, qint64 maxLength, const QDeadlineTimer &deadline = QDeadlineTimer::Forever);
    bool fillBuffer();
    qint64 takeFromBuffer(char *data, qint64 maxLength);
    void release();

    int m_fd = -1;
    std::unique_ptr<Tls> m_tls;
    QHostAddress m_peer;
    QByteArray m_buffer; // input read ahead of the caller (lines), from m_bufferStart on
    qsizetype m_bufferStart = 0;
    bool m_peerClosed = false;
    std::chrono::milliseconds m_timeout;
    Error m_error = Error::None;
    QString m_errorString;
};
