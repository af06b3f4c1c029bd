/*
 * Measures text in UTF-8 bytes. The cut walks the UTF-16 units and adds up encoded lengths without
 * encoding anything, then returns a plain prefix of the input.
 */
#include "app/text_limits.h"

namespace TextLimits {
namespace {

qsizetype utf8Length(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

} // namespace

QString leftUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        qsizetype units = 1;
        char32_t codePoint = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        } else if (c.isSurrogate()) {
            codePoint = QChar::ReplacementCharacter; // a lone half is written as U+FFFD
        }
        const qsizetype length = utf8Length(codePoint);
        // The test comes before the character is counted, so one that does not fit is left out
        // whole: "añ" with maxBytes 2 gives "a", since 1 + 2 exceeds 2.
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        i += units;
    }
    return text.left(i);
}

qsizetype utf8Size(const QString &text)
{
    return text.toUtf8().size();
}

} // namespace TextLimits
