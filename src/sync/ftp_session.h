#pragma once

#include "sync/ftp_control_channel.h"
#include "sync/ftp_types.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QString>

#include <memory>

// One transfer of a session: what to do with which remote file, and where the bytes come
// from or go to.
struct FtpTransfer
{
    // Exists asks SIZE of the remote file and, when the server gives no size, lists the
    // file's folder (NLST) into the sink, where the caller looks for the name.
    enum class Command { Retrieve, Store, Append, Exists };

    Command command = Command::Retrieve;
    QString remotePath;
    QIODevice *source = nullptr; // Store and Append: read from its position to its end
    QIODevice *sink = nullptr;   // Retrieve, Exists: every byte received is written to it
    qint64 maxBytes = -1;        // Retrieve: more received fails the session; none when negative
};

// One whole FTP session, connect to quit, for one transfer, run as an explicit state
// machine: each state does one step of the dialogue and names the next state, and every
// failure goes through fail(), which closes the connections and ends in Failed. No "quit"
// follows a failure, and nothing is retried. The whole session is bounded by the options'
// grace and throughput floor as well as each wait by the time-out.
//
// A session made to stay logged in ends a transfer that succeeded in Ready instead of saying
// goodbye: the next run() goes on the same connection from the passive mode on (each transfer
// bounded as a session of its own is), and finish() says goodbye.
//
// A stored file is first written under a staging name in its folder and renamed to its
// name only once the server has confirmed the whole transfer, so a reader of the folder
// never sees a partial file under the final name. The data connection goes to the control
// connection's peer, whatever address the passive reply announces (servers behind NAT
// announce private or unroutable ones); only the port is taken from it.
class FtpSession
{
public:
    enum class State {
        Connecting,
        Greeting,
        SecuringControl,
        NegotiatingProtection,
        LoggingIn,
        SettingType,
        QueryingSize,
        EnteringPassiveMode,
        OpeningData,
        StartingTransfer,
        SecuringData,
        Transferring,
        AwaitingTransferReply,
        CheckingStagedSize,
        Renaming,
        Quitting,
        Ready, // logged in and idle, for the next transfer
        Closed,
        Failed,
    };

    enum class Ending { Quit, StayLoggedIn };

    FtpSession(FtpAccount account, FtpOptions options, Ending ending = Ending::Quit);
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // Runs the session to its end, or to Ready; a session that quit or failed serves no other
    // transfer. The bytes moved over the data connection.
    Result<qint64> run(const FtpTransfer &transfer);
    // Ready, and the server has said nothing since (a server that ends an idle session says
    // so, or closes the connection): a next run() goes on this connection.
    bool isReady();
    // The bound of every wait of the next transfers.
    void setTimeout(std::chrono::milliseconds timeout);
    // Says goodbye to a Ready session.
    void finish();

    // Exists: the server gave the file's size, so it is there and nothing was listed.
    bool foundBySize() const { return m_foundBySize; }

    // The name a stored file has on the server until its transfer is confirmed.
    static QString stagingName(const QString &remotePath);

private:
    State advance();
    State connect();
    State readGreeting();
    State secureControl();
    State negotiateProtection();
    State logIn();
    State setType();
    State querySize();
    State enterPassiveMode();
    State openData();
    State startTransfer();
    State secureData();
    State transfer();
    State sendData();
    State receiveData();
    State awaitTransferReply();
    State checkStagedSize();
    State rename();
    State quit();
    State transferDone();
    State firstStateOfTransfer() const;

    State fail(const Failure &error);
    State fail(Failure::Kind kind, const QString &text);
    State failFromControl();
    State failFromData(const TcpSocket &socket);
    State failFromBlockedUpload();
    State failOverdue();

    QDeadlineTimer deadline(qint64 bytes) const;

    bool controlTls() const;
    bool dataTls() const;
    TlsOptions tlsOptions() const;
    void log(const QString &line) const;
    QString transferArgument() const;

    FtpAccount m_account;
    FtpOptions m_options;
    Ending m_ending = Ending::Quit;
    FtpControlChannel m_control;
    std::unique_ptr<TcpSocket> m_data;
    const FtpTransfer *m_transfer = nullptr;
    State m_state = State::Connecting;
    Failure m_error; // why the session ended in Failed
    quint16 m_dataPort = 0;
    bool m_finalReplyPending = false;
    bool m_foundBySize = false;
    qint64 m_bytes = 0;
    QElapsedTimer m_started;
};
