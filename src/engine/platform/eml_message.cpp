#include "engine/platform/eml_message.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");

// Base64 in lines of 76 characters, as MIME wants them.
QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + crlf;
    return lines;
}

// A header text as an encoded word when it is not plain ASCII: a line end in it can never
// start a header of its own.
QByteArray headerText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const bool plain = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return c >= 0x20 && c < 0x7f; });
    if (plain)
        return utf8;
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

QByteArray recipientsHeader(const QStringList &recipients)
{
    QStringList addresses;
    for (QString address : recipients) {
        address.replace(u'\r', u' ').replace(u'\n', u' ');
        if (!address.trimmed().isEmpty())
            addresses.append(address.trimmed());
    }
    if (addresses.isEmpty())
        return {};
    return "To: " + headerText(addresses.join(QStringLiteral(", "))) + crlf;
}

// filename="a.png", or the RFC 2231 form for names that a quoted string cannot carry.
QByteArray fileNameParameter(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    const bool plain =
        std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain)
        return "filename=\"" + utf8 + "\"";
    return "filename*=UTF-8''" + utf8.toPercentEncoding();
}

QByteArray part(const QByteArray &headers, const QByteArray &body)
{
    return headers + "Content-Transfer-Encoding: base64" + crlf + crlf + base64Lines(body);
}

} // namespace

namespace EmlMessage {

std::optional<QByteArray> write(const MailMessage &message)
{
    // Base64 never holds "=_", so no part can contain the boundary.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray mail = "MIME-Version: 1.0" + crlf + "X-Unsent: 1" + crlf + recipientsHeader(message.recipients)
        + "Subject: " + headerText(message.subject) + crlf + "Content-Type: multipart/mixed; boundary=\"" + boundary
        + "\"" + crlf + crlf;
    mail += "--" + boundary + crlf + part("Content-Type: text/html; charset=UTF-8" + crlf, message.htmlBody.toUtf8());
    for (const MailAttachment &attachment : message.attachments) {
        QFile file(attachment.filePath);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray name = fileNameParameter(QFileInfo(attachment.filePath).fileName());
        const QByteArray headers = "Content-Type: " + attachment.mimeType.toLatin1() + crlf
            + "Content-Disposition: attachment; " + name + crlf;
        mail += "--" + boundary + crlf + part(headers, file.readAll());
    }
    mail += "--" + boundary + "--" + crlf;
    return mail;
}

} // namespace EmlMessage
