#include "engine/network/tcp_socket.h"

#include <QSslSocket>

namespace {

// How much may wait unsent before write() blocks: large enough that the socket never runs
// dry between two writes of a streaming caller, small enough to bound memory.
constexpr qint64 writeHighWater = 4 * 1024 * 1024;

QString textOf(TcpSocket::Error error)
{
    switch (error) {
    case TcpSocket::Error::None: return {};
    case TcpSocket::Error::HostNotFound: return QStringLiteral("host not found");
    case TcpSocket::Error::ConnectionRefused: return QStringLiteral("connection refused");
    case TcpSocket::Error::TimedOut: return QStringLiteral("timed out");
    case TcpSocket::Error::Closed: return QStringLiteral("connection closed");
    case TcpSocket::Error::LineTooLong: return QStringLiteral("line too long");
    case TcpSocket::Error::TlsFailed: return QStringLiteral("TLS handshake failed");
    case TcpSocket::Error::Other: return QStringLiteral("network error");
    }
    return {};
}

QString joinedSslErrors(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    return texts.join(QStringLiteral("; "));
}

} // namespace

TcpSocket::TcpSocket(std::chrono::milliseconds timeout)
    : m_socket(std::make_unique<QSslSocket>())
    , m_timeout(timeout)
{
}

TcpSocket::~TcpSocket()
{
    abort();
}

void TcpSocket::setTimeout(std::chrono::milliseconds timeout)
{
    m_timeout = timeout;
}

bool TcpSocket::fail(Error error, const QString &detail)
{
    m_error = error;
    m_errorString = detail.isEmpty() ? textOf(error) : textOf(error) + QStringLiteral(": ") + detail;
    return false;
}

// Maps what the socket reports after a failed wait onto our errors.
bool TcpSocket::failFromSocket()
{
    switch (m_socket->error()) {
    case QAbstractSocket::HostNotFoundError: return fail(Error::HostNotFound);
    case QAbstractSocket::ConnectionRefusedError: return fail(Error::ConnectionRefused);
    case QAbstractSocket::SocketTimeoutError: return fail(Error::TimedOut);
    case QAbstractSocket::RemoteHostClosedError: return fail(Error::Closed);
    default: break;
    }
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return fail(Error::Closed);
    return fail(Error::Other, m_socket->errorString());
}

bool TcpSocket::connectToHost(const QString &host, quint16 port)
{
    m_error = Error::None;
    m_errorString.clear();
    m_socket->connectToHost(host, port);
    if (!m_socket->waitForConnected(int(m_timeout.count()))) {
        failFromSocket();
        m_socket->abort();
        return false;
    }
    return true;
}

bool TcpSocket::startClientEncryption(const TlsOptions &options)
{
    if (!Tls::isAvailable())
        return fail(Error::TlsFailed, QStringLiteral("no TLS support"));
    m_socket->setSslConfiguration(Tls::clientConfiguration(options));
    m_socket->setPeerVerifyName(options.peerName);

    // A pinned certificate stands for itself: its own chain and names do not matter.
    QMetaObject::Connection pin;
    if (options.trustedCertificate) {
        const QSslCertificate trusted = *options.trustedCertificate;
        pin = QObject::connect(m_socket.get(), &QSslSocket::sslErrors, m_socket.get(), [this, trusted] {
            if (m_socket->peerCertificate() == trusted)
                m_socket->ignoreSslErrors();
        });
    }
    m_socket->startClientEncryption();
    const bool encrypted = m_socket->waitForEncrypted(int(m_timeout.count()));
    QObject::disconnect(pin);
    if (encrypted)
        return true;

    const QList<QSslError> errors = m_socket->sslHandshakeErrors();
    if (!errors.isEmpty())
        fail(Error::TlsFailed, joinedSslErrors(errors));
    else if (m_socket->error() == QAbstractSocket::SocketTimeoutError)
        fail(Error::TimedOut);
    else
        fail(Error::TlsFailed, m_socket->errorString());
    m_socket->abort();
    return false;
}

bool TcpSocket::isEncrypted() const
{
    return m_socket->isEncrypted();
}

QString TcpSocket::tlsProtocolName() const
{
    switch (m_socket->sessionProtocol()) {
    case QSsl::TlsV1_2: return QStringLiteral("TLS 1.2");
    case QSsl::TlsV1_3: return QStringLiteral("TLS 1.3");
    default: return m_socket->isEncrypted() ? QStringLiteral("TLS") : QString();
    }
}

qint64 TcpSocket::unsentBytes() const
{
    return m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite();
}

bool TcpSocket::write(const QByteArray &bytes)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(Error::Closed);
    if (m_socket->write(bytes) != bytes.size())
        return failFromSocket();
    while (unsentBytes() > writeHighWater) {
        if (!m_socket->waitForBytesWritten(int(m_timeout.count())))
            return failFromSocket();
    }
    return true;
}

bool TcpSocket::flush()
{
    while (unsentBytes() > 0) {
        if (!m_socket->waitForBytesWritten(int(m_timeout.count())))
            return failFromSocket();
    }
    return true;
}

// Waits for more input; false with the error set when none came (the peer closed, or the
// time-out passed without a byte).
bool TcpSocket::waitForInput()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(Error::Closed);
    if (m_socket->waitForReadyRead(int(m_timeout.count())))
        return true;
    return failFromSocket();
}

std::optional<QByteArray> TcpSocket::readLine(qsizetype maxLength)
{
    while (!m_socket->canReadLine()) {
        if (m_socket->bytesAvailable() > maxLength) {
            fail(Error::LineTooLong);
            return std::nullopt;
        }
        if (!waitForInput())
            return std::nullopt;
    }
    QByteArray line = m_socket->readLine(maxLength + 2);
    if (!line.endsWith('\n')) {
        fail(Error::LineTooLong);
        return std::nullopt;
    }
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

std::optional<QByteArray> TcpSocket::readSome(qsizetype maxLength)
{
    if (m_socket->bytesAvailable() == 0) {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return QByteArray();
        if (!m_socket->waitForReadyRead(int(m_timeout.count())) && m_socket->bytesAvailable() == 0) {
            // The peer's close is the normal end of a stream (a download), not a failure.
            if (m_socket->error() == QAbstractSocket::RemoteHostClosedError
                || m_socket->state() == QAbstractSocket::UnconnectedState)
                return QByteArray();
            failFromSocket();
            return std::nullopt;
        }
    }
    return m_socket->read(qMin<qint64>(maxLength, m_socket->bytesAvailable()));
}

std::optional<QByteArray> TcpSocket::readExactly(qsizetype count)
{
    QByteArray bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        const std::optional<QByteArray> piece = readSome(count - bytes.size());
        if (!piece)
            return std::nullopt;
        if (piece->isEmpty()) {
            fail(Error::Closed);
            return std::nullopt;
        }
        bytes += *piece;
    }
    return bytes;
}

bool TcpSocket::hasPendingInput()
{
    if (m_socket->bytesAvailable() > 0)
        return true;
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return true;
    // A zero wait only takes in what the system already holds.
    m_socket->waitForReadyRead(0);
    return m_socket->bytesAvailable() > 0 || m_socket->state() != QAbstractSocket::ConnectedState;
}

void TcpSocket::close()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    flush();
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(int(m_timeout.count()));
    m_socket->abort();
}

void TcpSocket::abort()
{
    m_socket->abort();
}

QHostAddress TcpSocket::peerAddress() const
{
    return m_socket->peerAddress();
}
