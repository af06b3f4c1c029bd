/*
 * Converts between the app's values and the text the query server exchanges, without any network
 * access or shared state. On the way out, build() makes the query text, isSendable() vets it, and
 * address() and headers() give the parts of the HTTP request. On the way back, replyLines() cuts
 * the saved body into lines, of which lastLine() picks the final one.
 */
#include "data/remote_query/online_query_protocol.h"

#include "app/file_safe_code.h"

#include <algorithm>

namespace OnlineQueryProtocol {

namespace {

// C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    // A tab (0x09) counts as a control, while a space (0x20) and accented letters such as ñ (0xF1)
    // pass.
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

bool holdsControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isControl);
}

} // namespace

QString build(const QString &name, const QStringList &arguments, FinalSeparator final)
{
    QString text = name;
    for (const QString &argument : arguments)
        text += u';' + argument;
    if (final == FinalSeparator::Yes && !arguments.isEmpty())
        text += u';';
    return text;
}

bool isSendable(const QString &queryText)
{
    return !queryText.isEmpty() && !holdsControl(queryText);
}

QUrl address(const QString &hostNdController)
{
    if (hostNdController.trimmed().isEmpty())
        return {};
    // Strict mode makes a malformed address invalid instead of letting QUrl repair it.
    const QUrl url(hostNdController + QStringLiteral("/SYNC/DISP1/durvelpc.zip"), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A base without a scheme, such as "myhost", parses as a relative path with no host and is
    // rejected here.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

HttpHeaders headers(const QString &queryText, const DeviceHeaders &device)
{
    return {
        {QByteArrayLiteral("Type"), QByteArrayLiteral("NDQUERY")},
        {QByteArrayLiteral("Device"), QByteArrayLiteral("0")},
        {QByteArrayLiteral("Version"), device.version.toUtf8()},
        {QByteArrayLiteral("Os"), device.os.toUtf8()},
        {QByteArrayLiteral("response_query"), queryText.toUtf8()},
    };
}

QString replyFileName(const QString &prefix, const QString &code)
{
    return prefix + FileSafeCode::toFileSafe(code) + QStringLiteral(".txt");
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(u'\\') && !holdsControl(name);
}

QStringList replyLines(const QByteArray &reply)
{
    // split() returns at least one element even for empty text, so last() is valid. Only one empty
    // element is removed: "a\r\n\r\n" gives "a" and "", keeping the blank line.
    QStringList lines = QString::fromUtf8(reply).split(u'\n');
    if (lines.last().isEmpty()) // the final line end, or an empty reply
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString lastLine(const QStringList &lines)
{
    return lines.isEmpty() ? QString() : lines.last();
}

} // namespace OnlineQueryProtocol
