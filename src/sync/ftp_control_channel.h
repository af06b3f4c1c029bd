#pragma once

#include "engine/network/tcp_socket.h"
#include "sync/ftp_types.h"

#include <QDeadlineTimer>
#include <QString>

#include <initializer_list>
#include <optional>

// One FTP reply: its code and its text (every line of a multi-line reply, joined by LF).
struct FtpReply
{
    int code = 0;
    QString text;

    // A pattern is an exact code ("331") or a first digit and two dots ("2.." = any 2xx).
    bool matches(std::initializer_list<const char *> patterns) const;
};

// The control connection of an FTP session: commands out, replies in. Every failing call
// leaves its reason in lastError().
class FtpControlChannel
{
public:
    explicit FtpControlChannel(std::chrono::milliseconds timeout);

    bool connectToHost(const QString &host, quint16 port);
    bool startTls(const TlsOptions &options);

    // Sends "word argument" (or the bare word) and CR LF. An argument that would end the
    // line early (CR, LF, NUL) is refused rather than sent. `hideArgument` keeps it out of
    // debug traces (the password).
    enum class Trace { Full, HideArgument };
    bool send(const QString &word, const std::optional<QString> &argument = std::nullopt, Trace trace = Trace::Full);
    // Reads one reply, multi-line aware.
    std::optional<FtpReply> readReply();
    // Reads one reply and requires its code to match; a mismatch fails with the reply text.
    std::optional<FtpReply> expectReply(std::initializer_list<const char *> patterns);
    // A reply (or the peer's close) is already waiting; never waits.
    bool hasPendingReply() { return !m_input.isEmpty() || m_socket.hasPendingInput(); }
    // When every wait on this connection ends, however the server paces its bytes: a reply
    // trickled byte by byte would otherwise hold each read short of the time-out for good.
    void setDeadline(QDeadlineTimer deadline) { m_deadline = deadline; }
    // The bound of every wait from now on (a session kept for several transfers takes each
    // one's own).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    QHostAddress peerAddress() const { return m_socket.peerAddress(); }
    // The connection itself, whose TLS session the data connections resume.
    const TcpSocket &socket() const { return m_socket; }
    void close() { m_socket.close(); }
    void abort() { m_socket.abort(); }

    const Failure &lastError() const { return m_error; }
    // What a wait that ran out says, whether the time-out or the deadline ended it.
    static QString timedOutText();

private:
    bool fail(Failure::Kind kind, const QString &text);
    bool failFromSocket();
    std::optional<QByteArray> readLine();
    void boundNextWait();

    TcpSocket m_socket;
    std::chrono::milliseconds m_timeout;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    QByteArray m_input; // received ahead of the reply being read
    Failure m_error;
};
