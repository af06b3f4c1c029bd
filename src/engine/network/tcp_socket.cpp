#include "engine/network/tcp_socket.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>

namespace {

// What one read asks of the system when filling the line buffer.
constexpr qint64 bufferFillSize = 16 * 1024;

QString textOf(TcpSocket::Error error)
{
    switch (error) {
    case TcpSocket::Error::None:
        return {};
    case TcpSocket::Error::HostNotFound:
        return QStringLiteral("host not found");
    case TcpSocket::Error::ConnectionRefused:
        return QStringLiteral("connection refused");
    case TcpSocket::Error::TimedOut:
        return QStringLiteral("timed out");
    case TcpSocket::Error::Closed:
        return QStringLiteral("connection closed");
    case TcpSocket::Error::LineTooLong:
        return QStringLiteral("line too long");
    case TcpSocket::Error::TlsFailed:
        return QStringLiteral("TLS handshake failed");
    case TcpSocket::Error::Other:
        return QStringLiteral("network error");
    }
    return {};
}

QString openSslErrorText()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return {};
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

// OpenSSL writes to the socket with write(), which raises SIGPIPE when the peer has gone;
// the error return is all this class needs, so the signal is ignored once for the process.
void ignoreBrokenPipes()
{
    static const bool ignored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignored);
}

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

// The TLS state of a secured connection. `session` is the newest resumable session the
// server handed out on it (with TLS 1.3 that comes after the handshake, as a ticket).
struct TcpSocket::Tls
{
    SSL_CTX *context = nullptr;
    SSL *ssl = nullptr;
    SSL_SESSION *session = nullptr;
    bool established = false;

    ~Tls()
    {
        if (ssl)
            SSL_free(ssl);
        if (context)
            SSL_CTX_free(context);
        if (session)
            SSL_SESSION_free(session);
    }

    static int keepNewSession(SSL *ssl, SSL_SESSION *session)
    {
        auto *tls = static_cast<Tls *>(SSL_get_ex_data(ssl, 0));
        if (tls->session)
            SSL_SESSION_free(tls->session);
        tls->session = session; // the reference is ours now
        return 1;
    }
};

TcpSocket::TcpSocket(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
    ignoreBrokenPipes();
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

bool TcpSocket::failFromErrno(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return fail(Error::ConnectionRefused);
    case ETIMEDOUT:
        return fail(Error::TimedOut);
    case EPIPE:
    case ECONNRESET:
    case ENOTCONN:
        return fail(Error::Closed);
    default:
        return fail(Error::Other, QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Waits until the socket can be read or written, at most timeoutMs; a time-out fails with
// TimedOut. An error or hang-up counts as ready: the next call on the socket reports it.
bool TcpSocket::waitFor(Wait wait, int timeoutMs)
{
    if (m_fd < 0)
        return fail(Error::Closed);
    pollfd entry{m_fd, short(wait == Wait::Readable ? POLLIN : POLLOUT), 0};
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int ready = ::poll(&entry, 1, remainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0)
            return fail(Error::TimedOut);
        if (errno != EINTR)
            return failFromErrno(errno);
    }
}

// The same, but also no later than `deadline`: once it has passed, the wait fails with
// TimedOut at once.
bool TcpSocket::waitWithin(Wait wait, const QDeadlineTimer &deadline)
{
    if (deadline.hasExpired())
        return fail(Error::TimedOut);
    const qint64 timeoutMs = m_timeout.count();
    return waitFor(wait, int(deadline.isForever() ? timeoutMs : qMin<qint64>(timeoutMs, remainingMs(deadline))));
}

bool TcpSocket::connectToHost(const QString &host, quint16 port)
{
    abort();
    m_error = Error::None;
    m_errorString.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    const int resolved =
        ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &addresses);
    if (resolved != 0 || !addresses)
        return fail(Error::HostNotFound);

    for (addrinfo *address = addresses; address; address = address->ai_next) {
        m_fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (m_fd < 0) {
            failFromErrno(errno);
            continue;
        }
        int connected = ::connect(m_fd, address->ai_addr, address->ai_addrlen);
        if (connected != 0 && errno == EINPROGRESS && waitFor(Wait::Writable, int(m_timeout.count()))) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
            connected = error == 0 ? 0 : -1;
            errno = error;
        }
        if (connected == 0) {
            // Commands and replies are small and wait for each other: send them at once.
            const int on = 1;
            ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            m_peer = QHostAddress(address->ai_addr);
            m_error = Error::None;
            m_errorString.clear();
            ::freeaddrinfo(addresses);
            return true;
        }
        if (m_error != Error::TimedOut)
            failFromErrno(errno);
        ::close(m_fd);
        m_fd = -1;
    }
    ::freeaddrinfo(addresses);
    return false;
}

namespace {

bool configureTrust(SSL_CTX *context, const TlsOptions &options)
{
    if (options.caCertificates.isEmpty())
        return SSL_CTX_set_default_verify_paths(context) == 1;
    X509_STORE *store = SSL_CTX_get_cert_store(context);
    for (const QSslCertificate &certificate : options.caCertificates) {
        const QByteArray der = certificate.toDer();
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(der.constData());
        X509 *x509 = d2i_X509(nullptr, &bytes, der.size());
        if (!x509)
            return false;
        X509_STORE_add_cert(store, x509);
        X509_free(x509);
    }
    return true;
}

bool configurePeerName(SSL *ssl, const QString &peerName)
{
    const QByteArray name = peerName.toUtf8();
    if (!QHostAddress(peerName).isNull())
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), name.constData()) == 1;
    SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char *>(name.constData()));
    return SSL_set1_host(ssl, name.constData()) == 1;
}

QByteArray peerCertificateDer(SSL *ssl)
{
    X509 *peer = SSL_get1_peer_certificate(ssl);
    if (!peer)
        return {};
    unsigned char *bytes = nullptr;
    const int length = i2d_X509(peer, &bytes);
    QByteArray der = length > 0 ? QByteArray(reinterpret_cast<const char *>(bytes), length) : QByteArray();
    OPENSSL_free(bytes);
    X509_free(peer);
    return der;
}

} // namespace

bool TcpSocket::startClientEncryption(const TlsOptions &options, const TcpSocket *sessionOwner)
{
    if (m_fd < 0)
        return fail(Error::Closed);
    if (!::Tls::isAvailable())
        return fail(Error::TlsFailed, QStringLiteral("no TLS support"));
    m_tls = std::make_unique<Tls>();
    Tls &tls = *m_tls;
    tls.context = SSL_CTX_new(TLS_client_method());
    if (!tls.context) {
        fail(Error::TlsFailed, openSslErrorText());
        abort();
        return false;
    }
    SSL_CTX_set_min_proto_version(tls.context, TLS1_2_VERSION);
    SSL_CTX_set_cipher_list(tls.context, ::Tls::clientCipherList().constData());
    // A server that ends a stream with a TCP close instead of its TLS close still ends it;
    // the transfer's own reply says whether it was complete.
    SSL_CTX_set_options(tls.context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_mode(tls.context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_session_cache_mode(tls.context, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(tls.context, &Tls::keepNewSession);
    // Verification runs during the handshake, but its verdict is taken afterwards, so a
    // pinned certificate can stand for itself whatever its chain or names.
    SSL_CTX_set_verify(tls.context, SSL_VERIFY_NONE, nullptr);
    tls.ssl = SSL_new(tls.context);
    if (!tls.ssl || !configureTrust(tls.context, options)
        || !configurePeerName(tls.ssl, options.peerName.isEmpty() ? m_peer.toString() : options.peerName)) {
        fail(Error::TlsFailed, openSslErrorText());
        abort();
        return false;
    }
    SSL_set_ex_data(tls.ssl, 0, &tls);
    SSL_set_fd(tls.ssl, m_fd);
    if (sessionOwner && sessionOwner->m_tls && sessionOwner->m_tls->session)
        SSL_set_session(tls.ssl, sessionOwner->m_tls->session);

    const QDeadlineTimer deadline(m_timeout);
    for (;;) {
        ERR_clear_error();
        const int result = SSL_connect(tls.ssl);
        if (result == 1)
            break;
        const int reason = SSL_get_error(tls.ssl, result);
        if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
            if (waitFor(reason == SSL_ERROR_WANT_READ ? Wait::Readable : Wait::Writable, remainingMs(deadline)))
                continue;
        } else {
            const long verdict = SSL_get_verify_result(tls.ssl);
            const QString detail = openSslErrorText();
            fail(Error::TlsFailed,
                 verdict != X509_V_OK   ? QString::fromLatin1(X509_verify_cert_error_string(verdict))
                     : detail.isEmpty() ? QStringLiteral("the peer closed the connection")
                                        : detail);
        }
        abort();
        return false;
    }

    const long verdict = SSL_get_verify_result(tls.ssl);
    const QByteArray peer = peerCertificateDer(tls.ssl);
    const bool pinned = options.trustedCertificate && !peer.isEmpty() && peer == options.trustedCertificate->toDer();
    if (!pinned && (verdict != X509_V_OK || peer.isEmpty())) {
        fail(Error::TlsFailed,
             peer.isEmpty() ? QStringLiteral("no peer certificate")
                            : QString::fromLatin1(X509_verify_cert_error_string(verdict)));
        abort();
        return false;
    }
    tls.established = true;
    return true;
}

bool TcpSocket::isEncrypted() const
{
    return m_tls && m_tls->established;
}

bool TcpSocket::isSessionResumed() const
{
    return isEncrypted() && SSL_session_reused(m_tls->ssl) == 1;
}

QString TcpSocket::tlsProtocolName() const
{
    if (!isEncrypted())
        return {};
    switch (SSL_version(m_tls->ssl)) {
    case TLS1_2_VERSION:
        return QStringLiteral("TLS 1.2");
    case TLS1_3_VERSION:
        return QStringLiteral("TLS 1.3");
    default:
        return QStringLiteral("TLS");
    }
}

bool TcpSocket::write(const QByteArray &bytes, QDeadlineTimer deadline)
{
    return write(bytes.constData(), bytes.size(), deadline);
}

bool TcpSocket::write(const char *data, qint64 size, QDeadlineTimer deadline)
{
    if (m_fd < 0)
        return fail(Error::Closed);
    qint64 sent = 0;
    while (sent < size) {
        if (isEncrypted()) {
            ERR_clear_error();
            size_t written = 0;
            const int result = SSL_write_ex(m_tls->ssl, data + sent, size_t(size - sent), &written);
            if (result == 1) {
                sent += qint64(written);
                continue;
            }
            const int reason = SSL_get_error(m_tls->ssl, result);
            if (reason == SSL_ERROR_WANT_WRITE || reason == SSL_ERROR_WANT_READ) {
                if (!waitWithin(reason == SSL_ERROR_WANT_WRITE ? Wait::Writable : Wait::Readable, deadline))
                    return false;
                continue;
            }
            if (reason == SSL_ERROR_SYSCALL && errno != 0)
                return failFromErrno(errno);
            return fail(Error::Closed, openSslErrorText());
        }
        const ssize_t written = ::send(m_fd, data + sent, size_t(size - sent), MSG_NOSIGNAL);
        if (written >= 0) {
            sent += written;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitWithin(Wait::Writable, deadline))
                return false;
        } else if (errno != EINTR) {
            return failFromErrno(errno);
        }
    }
    return true;
}

void TcpSocket::setUnsentLimit(int bytes)
{
#ifdef TCP_NOTSENT_LOWAT
    if (m_fd >= 0)
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &bytes, sizeof bytes);
#else
    Q_UNUSED(bytes);
#endif
}

bool TcpSocket::flush()
{
    return m_fd >= 0 || fail(Error::Closed);
}

// One read from the connection, waiting for input at most the time-out and never past
// `deadline`: the count, 0 at the end of the stream, -1 on failure (the error set).
qint64 TcpSocket::receive(char *data, qint64 maxLength, const QDeadlineTimer &deadline)
{
    if (m_peerClosed)
        return 0;
    if (m_fd < 0) {
        fail(Error::Closed);
        return -1;
    }
    for (;;) {
        if (isEncrypted()) {
            ERR_clear_error();
            size_t count = 0;
            const int result = SSL_read_ex(m_tls->ssl, data, size_t(maxLength), &count);
            if (result == 1)
                return qint64(count);
            const int reason = SSL_get_error(m_tls->ssl, result);
            if (reason == SSL_ERROR_ZERO_RETURN) {
                m_peerClosed = true;
                return 0;
            }
            if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
                if (!waitWithin(reason == SSL_ERROR_WANT_READ ? Wait::Readable : Wait::Writable, deadline))
                    return -1;
                continue;
            }
            if (reason == SSL_ERROR_SYSCALL && errno != 0)
                failFromErrno(errno);
            else
                fail(Error::Closed, openSslErrorText());
            return -1;
        }
        const ssize_t count = ::recv(m_fd, data, size_t(maxLength), 0);
        if (count > 0)
            return count;
        if (count == 0) {
            m_peerClosed = true;
            return 0;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitWithin(Wait::Readable, deadline))
                return -1;
        } else if (errno != EINTR) {
            failFromErrno(errno);
            return -1;
        }
    }
}

qint64 TcpSocket::takeFromBuffer(char *data, qint64 maxLength)
{
    const qint64 count = qMin<qint64>(maxLength, m_buffer.size() - m_bufferStart);
    std::memcpy(data, m_buffer.constData() + m_bufferStart, size_t(count));
    m_bufferStart += count;
    if (m_bufferStart == m_buffer.size()) {
        m_buffer.clear();
        m_bufferStart = 0;
    }
    return count;
}

// Reads once more into the line buffer; false at the end of the stream (Closed) or on failure.
bool TcpSocket::fillBuffer()
{
    if (m_bufferStart > 0) {
        m_buffer.remove(0, m_bufferStart);
        m_bufferStart = 0;
    }
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + bufferFillSize);
    const qint64 count = receive(m_buffer.data() + kept, bufferFillSize);
    m_buffer.resize(kept + qMax<qint64>(0, count));
    if (count == 0)
        return fail(Error::Closed);
    return count > 0;
}

std::optional<QByteArray> TcpSocket::readLine(qsizetype maxLength)
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', m_bufferStart);
        if (end >= 0) {
            if (end - m_bufferStart > maxLength + 1) {
                fail(Error::LineTooLong);
                return std::nullopt;
            }
            QByteArray line = m_buffer.mid(m_bufferStart, end - m_bufferStart);
            m_bufferStart = end + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        if (m_buffer.size() - m_bufferStart > maxLength) {
            fail(Error::LineTooLong);
            return std::nullopt;
        }
        if (!fillBuffer())
            return std::nullopt;
    }
}

qint64 TcpSocket::readSome(char *data, qint64 maxLength)
{
    if (m_bufferStart < m_buffer.size())
        return takeFromBuffer(data, maxLength);
    return receive(data, maxLength);
}

std::optional<QByteArray> TcpSocket::readSome(qsizetype maxLength)
{
    QByteArray bytes(maxLength, Qt::Uninitialized);
    const qint64 count = readSome(bytes.data(), maxLength);
    if (count < 0)
        return std::nullopt;
    bytes.resize(count);
    return bytes;
}

std::optional<QByteArray> TcpSocket::readExactly(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < count) {
        const qint64 piece = readSome(bytes.data() + filled, count - filled);
        if (piece < 0)
            return std::nullopt;
        if (piece == 0) {
            fail(Error::Closed);
            return std::nullopt;
        }
        filled += piece;
    }
    return bytes;
}

bool TcpSocket::hasPendingInput()
{
    if (m_bufferStart < m_buffer.size() || m_peerClosed || m_fd < 0)
        return true;
    if (isEncrypted() && SSL_pending(m_tls->ssl) > 0)
        return true;
    pollfd entry{m_fd, POLLIN, 0};
    if (::poll(&entry, 1, 0) <= 0)
        return false;
    if (!isEncrypted())
        return true;
    // Readable TLS input may be only a record for the library (a session ticket): it counts
    // once it has become bytes for the caller.
    ERR_clear_error();
    char byte;
    const int peeked = SSL_peek(m_tls->ssl, &byte, 1);
    if (peeked > 0)
        return true;
    const int reason = SSL_get_error(m_tls->ssl, peeked);
    ERR_clear_error();
    return reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE;
}

void TcpSocket::close()
{
    if (m_fd < 0)
        return;
    const Error error = m_error;
    const QString errorString = m_errorString;
    // A peer that keeps sending a byte now and then would keep the drain going for ever.
    const QDeadlineTimer deadline(m_timeout);
    if (isEncrypted()) {
        ERR_clear_error();
        for (int result = SSL_shutdown(m_tls->ssl); result < 0; result = SSL_shutdown(m_tls->ssl)) {
            if (SSL_get_error(m_tls->ssl, result) != SSL_ERROR_WANT_WRITE || !waitWithin(Wait::Writable, deadline))
                break;
        }
        ERR_clear_error();
    }
    ::shutdown(m_fd, SHUT_WR);
    char scratch[4096];
    while (receive(scratch, sizeof scratch, deadline) > 0) { }
    m_error = error;
    m_errorString = errorString;
    release();
}

void TcpSocket::abort()
{
    release();
}

void TcpSocket::release()
{
    m_tls.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    m_bufferStart = 0;
    m_peerClosed = false;
}

QHostAddress TcpSocket::peerAddress() const
{
    return m_peer;
}
