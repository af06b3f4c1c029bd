#include "sync/ftp_session.h"

#include "app/log.h"

#include <QFileDevice>
#include <QRegularExpression>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#include <fcntl.h>
#endif

namespace {

// Large blocks keep a loopback or LAN transfer near the wire's speed without holding more
// than a few megabytes of a file in memory.
constexpr qint64 chunkSize = 1024 * 1024;
// The system gives a file's cache in pieces as large as each write. A megabyte piece must come
// from its largest free blocks, which a virtual machine may have handed back to its host and
// has to fill again page by page: that made some 200 MB downloads two to six times slower.
// Quarter-megabyte writes find their pieces at hand.
constexpr qint64 fileWriteSize = 256 * 1024;
constexpr qint64 sendBlockSize = 64 * 1024;
// With a long queue of unsent bytes, each window the server opens as it reads sends our queued
// blocks from within its acknowledgement, in the server's time; on a loopback or a LAN the
// server's own speed is the upload's, and that work made it a third slower. A queue this short
// sends each block from our write, and still has bytes waiting for every window.
constexpr int unsentLimit = 16 * 1024;

QString commandWord(FtpTransfer::Command command)
{
    switch (command) {
    case FtpTransfer::Command::Retrieve:
        return QStringLiteral("retr");
    case FtpTransfer::Command::Store:
        return QStringLiteral("stor");
    case FtpTransfer::Command::Append:
        return QStringLiteral("appe");
    case FtpTransfer::Command::Exists:
        return QStringLiteral("nlst");
    }
    return {};
}

// The port of a passive reply: the first run of six numbers, each one separated from the
// next by one other character, as in "(h1,h2,h3,h4,p1,p2)".
std::optional<quint16> passivePort(const QString &replyText)
{
    static const QRegularExpression sixNumbers(QStringLiteral("(\\d+)\\D(\\d+)\\D(\\d+)\\D(\\d+)\\D(\\d+)\\D(\\d+)"));
    const QRegularExpressionMatch match = sixNumbers.match(replyText);
    if (!match.hasMatch())
        return std::nullopt;
    int numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        numbers[i] = match.captured(i + 1).toInt(&ok);
        if (!ok || numbers[i] > 255)
            return std::nullopt;
    }
    const int port = numbers[4] * 256 + numbers[5];
    if (port == 0)
        return std::nullopt;
    return quint16(port);
}

// A downloaded file is synced to disk before it takes its name; handing each block to the
// disk as soon as it is written lets that run beside the transfer instead of after it.
void startWriteBack(QIODevice &sink, qint64 offset, qint64 count)
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    if (const auto *file = qobject_cast<QFileDevice *>(&sink); file && file->handle() >= 0)
        ::sync_file_range(file->handle(), offset, count, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(sink);
    Q_UNUSED(offset);
    Q_UNUSED(count);
#endif
}

bool writeWhole(QIODevice &sink, const char *data, qint64 count)
{
    for (qint64 written = 0; written < count; written += fileWriteSize) {
        const qint64 piece = qMin(fileWriteSize, count - written);
        if (sink.write(data + written, piece) != piece)
            return false;
    }
    return true;
}

} // namespace

FtpSession::FtpSession(FtpAccount account, FtpOptions options, Ending ending)
    : m_account(std::move(account))
    , m_options(std::move(options))
    , m_ending(ending)
    , m_control(m_options.timeout)
{
}

FtpSession::~FtpSession() = default;

QString FtpSession::stagingName(const QString &remotePath)
{
    return remotePath + QStringLiteral(".part");
}

bool FtpSession::controlTls() const
{
    return m_options.security != FtpSecurity::Plain && m_account.host != m_options.makerHost;
}

bool FtpSession::dataTls() const
{
    return controlTls() && m_options.security == FtpSecurity::ControlAndDataTls;
}

TlsOptions FtpSession::tlsOptions() const
{
    // The data connection goes to an address, but it must prove the same name as the
    // control connection: the host the user's account names.
    return {m_account.host, m_options.caCertificates, m_options.trustedCertificate};
}

void FtpSession::log(const QString &line) const
{
    if (!m_options.logFile.isEmpty() && m_account.host != m_options.makerHost)
        AppLog::appendLog(m_options.logFile, line);
}

QString FtpSession::transferArgument() const
{
    switch (m_transfer->command) {
    case FtpTransfer::Command::Store:
        return stagingName(m_transfer->remotePath);
    case FtpTransfer::Command::Exists:
        // The folder of the file; a name at the top lists the login folder.
        return m_transfer->remotePath.contains(u'/') ? m_transfer->remotePath.section(u'/', 0, -2) : QString();
    case FtpTransfer::Command::Retrieve:
    case FtpTransfer::Command::Append:
        break;
    }
    return m_transfer->remotePath;
}

// The session's end at the latest once `bytes` have moved: the grace plus their time at the
// throughput floor, counted from the start.
QDeadlineTimer FtpSession::deadline(qint64 bytes) const
{
    const qint64 floor = qMax<qint64>(1, m_options.minimumThroughput);
    const qint64 allowedMs = m_options.sessionGrace.count() + bytes / floor * 1000 + bytes % floor * 1000 / floor;
    return QDeadlineTimer(qMax<qint64>(0, allowedMs - m_started.elapsed()));
}

FtpSession::State FtpSession::failOverdue()
{
    return fail(Failure::Kind::Network, FtpControlChannel::timedOutText());
}

Result<qint64> FtpSession::run(const FtpTransfer &transfer)
{
    if (m_state == State::Closed || m_state == State::Failed)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("the session has ended")};
    // Each transfer has the whole of a session's bounds, from its own start.
    m_started.start();
    m_transfer = &transfer;
    m_bytes = 0;
    m_foundBySize = false;
    m_finalReplyPending = false;
    if (m_account.host.isEmpty())
        m_state = fail(Failure::Kind::InvalidRequest, QStringLiteral("missing hostname"));
    else if (m_state == State::Ready)
        m_state = firstStateOfTransfer();
    while (m_state != State::Closed && m_state != State::Failed && m_state != State::Ready)
        m_state = advance();
    m_transfer = nullptr;
    if (m_state == State::Failed)
        return m_error;
    return m_bytes;
}

bool FtpSession::isReady()
{
    return m_state == State::Ready && !m_control.hasPendingReply();
}

void FtpSession::setTimeout(std::chrono::milliseconds timeout)
{
    m_options.timeout = timeout;
    m_control.setTimeout(timeout);
}

void FtpSession::finish()
{
    if (m_state != State::Ready)
        return;
    // The goodbye has the bounds of a transfer of its own, however long the session idled.
    m_started.start();
    m_state = State::Quitting;
    m_state = advance();
}

// The binary type holds for the whole session: a next transfer starts where the first one
// went on after setting it.
FtpSession::State FtpSession::firstStateOfTransfer() const
{
    return m_transfer->command == FtpTransfer::Command::Exists ? State::QueryingSize : State::EnteringPassiveMode;
}

FtpSession::State FtpSession::transferDone()
{
    return m_ending == Ending::StayLoggedIn ? State::Ready : State::Quitting;
}

FtpSession::State FtpSession::advance()
{
    const QDeadlineTimer end = deadline(m_bytes);
    m_control.setDeadline(end);
    // A confirmed transfer stands: only the goodbye is left, and the deadline cuts it short.
    if (end.hasExpired() && m_state != State::Quitting)
        return failOverdue();
    switch (m_state) {
    case State::Connecting:
        return connect();
    case State::Greeting:
        return readGreeting();
    case State::SecuringControl:
        return secureControl();
    case State::NegotiatingProtection:
        return negotiateProtection();
    case State::LoggingIn:
        return logIn();
    case State::SettingType:
        return setType();
    case State::QueryingSize:
        return querySize();
    case State::EnteringPassiveMode:
        return enterPassiveMode();
    case State::OpeningData:
        return openData();
    case State::StartingTransfer:
        return startTransfer();
    case State::SecuringData:
        return secureData();
    case State::Transferring:
        return transfer();
    case State::AwaitingTransferReply:
        return awaitTransferReply();
    case State::CheckingStagedSize:
        return checkStagedSize();
    case State::Renaming:
        return rename();
    case State::Quitting:
        return quit();
    case State::Ready:
    case State::Closed:
    case State::Failed:
        break;
    }
    return m_state;
}

// Every failure ends here: the data connection and the control connection are dropped at
// once (no "quit": the server sees the session end), and the error is kept for the caller.
FtpSession::State FtpSession::fail(const Failure &error)
{
    m_error = error;
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("session"), QStringLiteral("failed: ") + error.text);
    if (m_data)
        m_data->abort();
    m_data.reset();
    m_control.abort();
    return State::Failed;
}

FtpSession::State FtpSession::fail(Failure::Kind kind, const QString &text)
{
    return fail(Failure{kind, text});
}

FtpSession::State FtpSession::failFromControl()
{
    return fail(m_control.lastError());
}

FtpSession::State FtpSession::failFromData(const TcpSocket &socket)
{
    const Failure::Kind kind =
        socket.error() == TcpSocket::Error::TlsFailed ? Failure::Kind::Tls : Failure::Kind::Network;
    return fail(kind, socket.errorString());
}

// A server that refuses an upload midway answers on the control connection and drops the
// data connection, so a write fails; its reply (a full disk, a quota) is the reason to report.
FtpSession::State FtpSession::failFromBlockedUpload()
{
    if (m_finalReplyPending) {
        m_finalReplyPending = false;
        const std::optional<FtpReply> reply = m_control.readReply();
        if (reply && !reply->matches({"1..", "2.."}))
            return fail(Failure::Kind::UnexpectedReply, reply->text);
    }
    return failFromData(*m_data);
}

FtpSession::State FtpSession::connect()
{
    if (!m_control.connectToHost(m_account.host, m_account.port))
        return failFromControl();
    return State::Greeting;
}

FtpSession::State FtpSession::readGreeting()
{
    std::optional<FtpReply> greeting = m_control.expectReply({"1..", "2.."});
    if (greeting && greeting->matches({"1.."}))
        greeting = m_control.expectReply({"2.."});
    if (!greeting)
        return failFromControl();
    if (!controlTls())
        return State::LoggingIn;
    log(greeting->text);
    return State::SecuringControl;
}

FtpSession::State FtpSession::secureControl()
{
    if (!m_control.send(QStringLiteral("AUTH TLS")))
        return failFromControl();
    // A server that refuses TLS says so here; going on would only time out in the handshake.
    const std::optional<FtpReply> answer = m_control.readReply();
    if (!answer)
        return failFromControl();
    log(answer->text);
    if (!answer->matches({"234"}))
        return fail(Failure::Kind::UnexpectedReply, answer->text);
    if (!Tls::isAvailable()) {
        log(QStringLiteral("wrap failed: no TLS support"));
        return fail(Failure::Kind::Tls, QStringLiteral("no TLS support"));
    }
    log(QStringLiteral("wrap ok "));
    if (!m_control.startTls(tlsOptions())) {
        log(QStringLiteral("conn:dohandshake: failed with: ") + m_control.lastError().text);
        return failFromControl();
    }
    log(QStringLiteral("dohandshake ok "));
    return State::NegotiatingProtection;
}

FtpSession::State FtpSession::negotiateProtection()
{
    // REST 0 and PBSZ 0 are courtesy: servers differ in what they answer before login, and
    // nothing depends on it. A refused PROT P, though, would only show later as a failed
    // data handshake, so its reply is checked.
    if (!m_control.send(QStringLiteral("REST 0")) || !m_control.readReply())
        return failFromControl();
    if (!m_control.send(QStringLiteral("PBSZ 0")) || !m_control.readReply())
        return failFromControl();
    if (dataTls()) {
        if (!m_control.send(QStringLiteral("PROT P")) || !m_control.expectReply({"2.."}))
            return failFromControl();
    } else if (!m_control.send(QStringLiteral("PROT C")) || !m_control.readReply()) {
        return failFromControl();
    }
    return State::LoggingIn;
}

FtpSession::State FtpSession::logIn()
{
    log(QStringLiteral("ftp login ") + m_account.user);
    // A refused login is worth its own log line: the log is what support reads first.
    const auto refused = [this] {
        if (m_control.lastError().kind == Failure::Kind::UnexpectedReply)
            log(QStringLiteral("ftp login refused: ") + m_control.lastError().text);
        return failFromControl();
    };
    if (!m_control.send(QStringLiteral("user"), m_account.user))
        return failFromControl();
    const std::optional<FtpReply> userReply = m_control.expectReply({"2..", "331"});
    if (!userReply)
        return refused();
    if (userReply->code == 331) {
        if (!m_control.send(QStringLiteral("pass"), m_account.password, FtpControlChannel::Trace::HideArgument))
            return failFromControl();
        if (!m_control.expectReply({"2.."}))
            return refused();
    }
    return State::SettingType;
}

FtpSession::State FtpSession::setType()
{
    if (!m_control.send(QStringLiteral("type"), QStringLiteral("I")) || !m_control.expectReply({"200"}))
        return failFromControl();
    return firstStateOfTransfer();
}

// A size is proof that the file is there. Any other answer proves nothing (servers refuse
// SIZE for want of the command, for a folder, or for a name they do not have), so the folder
// is listed instead.
FtpSession::State FtpSession::querySize()
{
    if (!m_control.send(QStringLiteral("size"), m_transfer->remotePath))
        return failFromControl();
    const std::optional<FtpReply> reply = m_control.readReply();
    if (!reply)
        return failFromControl();
    m_foundBySize = reply->matches({"213"});
    return m_foundBySize ? transferDone() : State::EnteringPassiveMode;
}

FtpSession::State FtpSession::enterPassiveMode()
{
    if (!m_control.send(QStringLiteral("pasv")))
        return failFromControl();
    const std::optional<FtpReply> reply = m_control.expectReply({"2.."});
    if (!reply)
        return failFromControl();
    const std::optional<quint16> port = passivePort(reply->text);
    if (!port)
        return fail(Failure::Kind::InvalidReply, reply->text);
    m_dataPort = *port;
    return State::OpeningData;
}

FtpSession::State FtpSession::openData()
{
    m_data = std::make_unique<TcpSocket>(m_options.timeout);
    if (!m_data->connectToHost(m_control.peerAddress().toString(), m_dataPort))
        return failFromData(*m_data);
    return State::StartingTransfer;
}

FtpSession::State FtpSession::startTransfer()
{
    const QString argument = transferArgument();
    const bool sent = argument.isEmpty() ? m_control.send(commandWord(m_transfer->command))
                                         : m_control.send(commandWord(m_transfer->command), argument);
    if (!sent)
        return failFromControl();
    const std::optional<FtpReply> reply = m_control.readReply();
    if (!reply)
        return failFromControl();
    if (!reply->matches({"1..", "2.."})) {
        // A folder that is not there (or is empty, for some servers) lists nothing: the name
        // is not taken, which is an answer, not a failure.
        if (m_transfer->command == FtpTransfer::Command::Exists && reply->matches({"4..", "5.."})) {
            m_data.reset();
            return transferDone();
        }
        return fail(Failure::Kind::UnexpectedReply, reply->text);
    }
    m_finalReplyPending = reply->matches({"1.."});
    return dataTls() ? State::SecuringData : State::Transferring;
}

FtpSession::State FtpSession::secureData()
{
    // Servers that tie the data connection to the control connection's user accept it only
    // when it resumes the control connection's TLS session.
    if (!m_data->startClientEncryption(tlsOptions(), &m_control.socket())) {
        log(QStringLiteral("conn:dohandshake: failed with: ") + m_data->errorString());
        return failFromData(*m_data);
    }
    log(QStringLiteral("dohandshake ok "));
    return State::Transferring;
}

FtpSession::State FtpSession::transfer()
{
    const FtpTransfer::Command command = m_transfer->command;
    return command == FtpTransfer::Command::Retrieve || command == FtpTransfer::Command::Exists ? receiveData()
                                                                                                : sendData();
}

FtpSession::State FtpSession::sendData()
{
    QIODevice &source = *m_transfer->source;
    // Blocks of a size the socket's send buffer takes at once keep the file's pages warm in the
    // cache between the read and the send; the system's own file sending stalls well below
    // what this reaches on loopback. One buffer serves the whole upload.
    QByteArray buffer(sendBlockSize, Qt::Uninitialized);
    m_data->setUnsentLimit(unsentLimit);
    for (;;) {
        // A server that gives up during the upload (disk full, a refused name) says so on the
        // control connection; looking there before each block stops the upload early.
        if (m_finalReplyPending && m_control.hasPendingReply()) {
            if (!m_control.expectReply({"2.."}))
                return failFromControl();
            m_finalReplyPending = false;
        }
        if (deadline(m_bytes).hasExpired())
            return failOverdue();
        // A server that reads a few bytes at a time lets every wait end in time: the block's
        // own deadline, its bytes' share of the session's, ends such an upload.
        const qint64 count = source.read(buffer.data(), buffer.size());
        if (count < 0 || (count == 0 && !source.atEnd()))
            return fail(Failure::Kind::LocalFile, source.errorString());
        if (count > 0 && !m_data->write(buffer.constData(), count, deadline(m_bytes + count)))
            return failFromBlockedUpload();
        if (count == 0)
            break;
        m_bytes += count;
    }
    // Our TLS close and end of stream go out, and the socket stays open until the server has
    // closed its side: it has then read every byte.
    m_data->close();
    m_data.reset();
    return State::AwaitingTransferReply;
}

FtpSession::State FtpSession::receiveData()
{
    QIODevice &sink = *m_transfer->sink;
    // The socket reads straight into one large buffer, which goes to the file in a few writes:
    // few system calls per megabyte and no copy between them.
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    for (bool ended = false; !ended;) {
        qint64 filled = 0;
        // One byte past the limit is enough to know the file is too large.
        const qint64 room = m_transfer->maxBytes < 0
            ? buffer.size()
            : qMin<qint64>(buffer.size(), m_transfer->maxBytes + 1 - m_bytes);
        while (filled < room) {
            // Every read brings bytes to a trickling server, so only the bytes' own deadline
            // ends such a transfer; the last wait is cut short to meet it.
            const QDeadlineTimer end = deadline(m_bytes + filled);
            if (end.hasExpired())
                return failOverdue();
            m_data->setTimeout(qBound(std::chrono::milliseconds(1),
                                      std::chrono::milliseconds(end.remainingTime()), m_options.timeout));
            const qint64 count = m_data->readSome(buffer.data() + filled, room - filled);
            if (count < 0)
                return failFromData(*m_data);
            if (count == 0) {
                ended = true;
                break;
            }
            filled += count;
        }
        if (m_transfer->maxBytes >= 0 && m_bytes + filled > m_transfer->maxBytes)
            return fail(Failure::Kind::Data,
                        QStringLiteral("%1 is larger than %2 bytes").arg(m_transfer->remotePath).arg(m_transfer->maxBytes));
        if (!writeWhole(sink, buffer.constData(), filled))
            return fail(Failure::Kind::LocalFile, sink.errorString());
        startWriteBack(sink, m_bytes, filled);
        m_bytes += filled;
    }
    // The peer's TLS close ended the stream; ours answers it before the socket closes.
    m_data->close();
    m_data.reset();
    return State::AwaitingTransferReply;
}

FtpSession::State FtpSession::awaitTransferReply()
{
    if (m_finalReplyPending) {
        if (!m_control.expectReply({"2.."}))
            return failFromControl();
        m_finalReplyPending = false;
    }
    return m_transfer->command == FtpTransfer::Command::Store ? State::CheckingStagedSize : transferDone();
}

// A confirmation is not proof: a server that took a reset data connection for its end
// confirms a cut file. Where the server tells sizes, the staged file must hold every byte
// sent, or it is deleted and never takes the final name.
FtpSession::State FtpSession::checkStagedSize()
{
    const QString staging = stagingName(m_transfer->remotePath);
    if (!m_control.send(QStringLiteral("size"), staging))
        return failFromControl();
    const std::optional<FtpReply> reply = m_control.readReply();
    if (!reply)
        return failFromControl();
    if (!reply->matches({"213"}))
        return State::Renaming;
    bool ok = false;
    const qint64 stored = reply->text.mid(4).trimmed().toLongLong(&ok);
    if (!ok || stored == m_bytes)
        return State::Renaming;
    const QString text = QStringLiteral("incomplete upload: %1 of %2 bytes stored").arg(stored).arg(m_bytes);
    if (m_control.send(QStringLiteral("dele"), staging))
        m_control.readReply();
    return fail(Failure::Kind::UnexpectedReply, text);
}

FtpSession::State FtpSession::rename()
{
    const QString staging = stagingName(m_transfer->remotePath);
    const auto renameFromStaging = [&] {
        return m_control.send(QStringLiteral("rnfr"), staging) && m_control.expectReply({"350"});
    };
    const auto renameTo = [&] {
        return m_control.send(QStringLiteral("rnto"), m_transfer->remotePath) && m_control.expectReply({"2.."});
    };
    if (!renameFromStaging())
        return failFromControl();
    if (renameTo())
        return transferDone();
    if (m_control.lastError().kind != Failure::Kind::UnexpectedReply)
        return failFromControl();
    // Some servers refuse to rename over an existing file. A store replaces the file, so the
    // old one makes way and the rename is tried once more; if that fails too, the first
    // refusal is the one that explains it.
    const Failure refusal = m_control.lastError();
    if (!m_control.send(QStringLiteral("dele"), m_transfer->remotePath) || !m_control.readReply()
        || !renameFromStaging())
        return failFromControl();
    if (renameTo())
        return transferDone();
    return m_control.lastError().kind == Failure::Kind::UnexpectedReply ? fail(refusal) : failFromControl();
}

FtpSession::State FtpSession::quit()
{
    // The transfer is complete and confirmed by now: a server that drops the connection
    // instead of answering "quit" does not undo it, so that is no failure of the session.
    if (!m_control.send(QStringLiteral("quit")) || !m_control.expectReply({"2.."}))
        AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("quit"), m_control.lastError().text);
    m_control.close();
    return State::Closed;
}
