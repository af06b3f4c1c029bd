#include "sync/ftp_control_channel.h"

#include "app/log.h"

#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

// Bounds for what a server may send as one reply, so a broken or hostile server cannot make
// the client hold unbounded text.
constexpr qsizetype maxLineLength = 8 * 1024;
constexpr int maxReplyLines = 500;
constexpr qsizetype readSize = 4096;

QString invalidReplyText()
{
    return QStringLiteral("invalid server reply");
}

bool startsWithCode(const QByteArray &line)
{
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0]))
        && std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]));
}

} // namespace

bool FtpReply::matches(std::initializer_list<const char *> patterns) const
{
    const QByteArray digits = QByteArray::number(code);
    for (const char *pattern : patterns) {
        const QByteArray expected(pattern);
        if (expected == digits)
            return true;
        if (expected.size() == 3 && expected.endsWith("..") && digits.size() == 3 && expected[0] == digits[0])
            return true;
    }
    return false;
}

FtpControlChannel::FtpControlChannel(std::chrono::milliseconds timeout)
    : m_socket(timeout)
    , m_timeout(timeout)
{
}

QString FtpControlChannel::timedOutText()
{
    return QStringLiteral("timed out");
}

bool FtpControlChannel::fail(Failure::Kind kind, const QString &text)
{
    m_error = {kind, text};
    return false;
}

bool FtpControlChannel::failFromSocket()
{
    const Failure::Kind kind =
        m_socket.error() == TcpSocket::Error::TlsFailed ? Failure::Kind::Tls : Failure::Kind::Network;
    return fail(kind, m_socket.errorString());
}

bool FtpControlChannel::connectToHost(const QString &host, quint16 port)
{
    return m_socket.connectToHost(host, port) || failFromSocket();
}

// No wait outlasts the time-out nor the deadline.
void FtpControlChannel::boundNextWait()
{
    const std::chrono::milliseconds left = m_deadline.isForever()
        ? m_timeout
        : std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline.remainingTimeAsDuration());
    m_socket.setTimeout(std::clamp(left, std::chrono::milliseconds(1), m_timeout));
}

bool FtpControlChannel::startTls(const TlsOptions &options)
{
    // Nothing the server sent before the handshake belongs to the secured dialogue.
    m_input.clear();
    boundNextWait();
    return m_socket.startClientEncryption(options) || failFromSocket();
}

bool FtpControlChannel::send(const QString &word, const std::optional<QString> &argument, Trace trace)
{
    QByteArray line = word.toUtf8();
    if (argument) {
        if (argument->contains(u'\r') || argument->contains(u'\n') || argument->contains(QChar(0)))
            return fail(Failure::Kind::InvalidRequest, QStringLiteral("line break in the argument of %1").arg(word));
        line += ' ' + argument->toUtf8();
    }
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("send"),
                       trace == Trace::HideArgument ? word + QStringLiteral(" ***") : QString::fromUtf8(line));
    line += "\r\n";
    boundNextWait();
    return (m_socket.write(line) && m_socket.flush()) || failFromSocket();
}

// Lines are cut here rather than by the socket, so the deadline is looked at between any two
// reads, however few bytes each one brings.
std::optional<QByteArray> FtpControlChannel::readLine()
{
    for (;;) {
        const qsizetype end = m_input.indexOf('\n');
        if (end > maxLineLength + 1 || (end < 0 && m_input.size() > maxLineLength)) {
            fail(Failure::Kind::InvalidReply, invalidReplyText());
            return std::nullopt;
        }
        if (end >= 0) {
            QByteArray line = m_input.left(end);
            m_input.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        if (m_deadline.hasExpired()) {
            fail(Failure::Kind::Network, timedOutText());
            return std::nullopt;
        }
        boundNextWait();
        const std::optional<QByteArray> more = m_socket.readSome(readSize);
        if (!more) {
            failFromSocket();
            return std::nullopt;
        }
        if (more->isEmpty()) {
            fail(Failure::Kind::Network, QStringLiteral("connection closed"));
            return std::nullopt;
        }
        m_input += *more;
    }
}

std::optional<FtpReply> FtpControlChannel::readReply()
{
    std::optional<QByteArray> line = readLine();
    if (!line)
        return std::nullopt;
    if (!startsWithCode(*line)) {
        fail(Failure::Kind::InvalidReply, invalidReplyText());
        return std::nullopt;
    }
    const QByteArray code = line->left(3);
    QStringList lines{QString::fromUtf8(*line)};
    if (line->size() > 3 && line->at(3) == '-') {
        // A multi-line reply ends with the line that repeats the code followed by a blank;
        // the lines between may hold anything.
        for (;;) {
            line = readLine();
            if (!line)
                return std::nullopt;
            lines << QString::fromUtf8(*line);
            if (*line == code || line->startsWith(code + ' '))
                break;
            if (lines.size() > maxReplyLines) {
                fail(Failure::Kind::InvalidReply, invalidReplyText());
                return std::nullopt;
            }
        }
    }
    FtpReply reply{code.toInt(), lines.join(u'\n')};
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("reply"), reply.text);
    return reply;
}

std::optional<FtpReply> FtpControlChannel::expectReply(std::initializer_list<const char *> patterns)
{
    std::optional<FtpReply> reply = readReply();
    if (reply && !reply->matches(patterns)) {
        fail(Failure::Kind::UnexpectedReply, reply->text);
        return std::nullopt;
    }
    return reply;
}
