#pragma once

#include "engine/network/http_request.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The wire form of the online query server's protocol, as pure functions: the query text,
// the request (address and headers) and the reply lines. The client that sends requests is
// online_query.h.
//
// Request: GET <HostNdController>/SYNC/DISP1/durvelpc.zip with the headers Type "NDQUERY",
// Device 0, Version, Os and response_query (the query text). Reply: text lines ending in LF.
namespace OnlineQueryProtocol {

// The query text: the name, then ";" and each argument in order, and one more ";" at the end
// when asked (and there is at least one argument). Arguments go out as given, empty ones too.
//     build("CUPONES_USOS", {"U1", "%"}) -> "CUPONES_USOS;U1;%"
//     build("CUPONES_DELREG", {"77"}, FinalSeparator::Yes) -> "CUPONES_DELREG;77;"
enum class FinalSeparator { No, Yes };
QString build(const QString &name, const QStringList &arguments, FinalSeparator final = FinalSeparator::No);

// A query text may go out only when it is not empty and holds no control character (CR and LF
// above all: the text travels as a header value, and a line end would end the header).
bool isSendable(const QString &queryText);

// The request's address for a configured server base address; an invalid QUrl when the base
// address is empty or is not an http(s) address.
QUrl address(const QString &hostNdController);

// Version and Os are "0" and "IOS" for most queries; the remote settings query sends the
// app's version and the device's platform name instead.
struct DeviceHeaders
{
    QString version = QStringLiteral("0");
    QString os = QStringLiteral("IOS");
};
HttpHeaders headers(const QString &queryText, const DeviceHeaders &device = {});

// The name of an answer file named after an article, coupon or reservation code: the prefix,
// the code in its file-safe form and ".txt" ("REG_" + "A/1" -> "REG_A@2@1.txt").
QString replyFileName(const QString &prefix, const QString &code);
// The reply's lines in order, without their line ends (LF, and a CR before it); a final line
// end adds no empty line. An empty reply has no line.
QStringList replyLines(const QByteArray &reply);
// The last line, "" when there is none.
QString lastLine(const QStringList &lines);

} // namespace OnlineQueryProtocol
