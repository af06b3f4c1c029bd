/*
 * Makes texts fit a width or a number of lines, by cutting them or by shrinking the font. The
 * cutting functions count in code points and share leftCharacters, so a surrogate pair is never
 * split.
 */
#include "ui/text_shortening.h"

#include <QStringView>

#include <cmath>

namespace TextShortening {

QString leftCharacters(const QString &text, qsizetype count)
{
    const QList<uint> characters = text.toUcs4();
    if (count >= characters.size())
        return text;
    // A negative count becomes 0, because fromUcs4 takes a negative length to mean zero-terminated
    // data.
    const qsizetype kept = std::max<qsizetype>(0, count);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), kept);
}

QString shortenToWidth(const QString &text, const TextObject::Style &style, double maxWidth, int extraDropped)
{
    const double width = TextObject::measureWidth(text, style);
    if (width <= maxWidth)
        return text;
    const qsizetype characters = text.toUcs4().size();
    // For example, 20 characters measuring 200 against a limit of 150 average 10 each, so 5 go and
    // 15 stay before the dots.
    const double average = width / double(characters);
    const auto dropped = qsizetype(std::lround((width - maxWidth) / average));
    return leftCharacters(text, characters - dropped - extraDropped) + QStringLiteral("...");
}

QString shortenToLines(const QString &text, const TextObject::Style &style, double wrapWidth, int lines)
{
    const double lineHeight = TextObject::measureSize(QStringLiteral("Ag"), style, wrapWidth).height();
    const double room = lineHeight * lines + lineHeight / 2;
    const auto fits = [&](const QString &candidate) {
        return TextObject::measureSize(candidate, style, wrapWidth).height() <= room;
    };
    if (fits(text))
        return text;
    // The wrapped height only grows with the length: search the longest start that fits.
    qsizetype shortest = 0;
    qsizetype longest = text.toUcs4().size();
    while (shortest < longest) {
        // Rounded up, so that with bounds 4 and 5 the search tries 5; trying 4 again would never
        // end.
        const qsizetype middle = (shortest + longest + 1) / 2;
        if (fits(leftCharacters(text, middle).trimmed() + QStringLiteral("...")))
            shortest = middle;
        else
            longest = middle - 1;
    }
    // If not even one character fits, only the dots remain.
    return leftCharacters(text, shortest).trimmed() + QStringLiteral("...");
}

TextObject::Style shrunkToWidth(const QString &text, TextObject::Style style, double maxWidth, double smallestSize)
{
    // A text's width grows with its font size; one step down from the proportional size
    // settles the rounding of glyph widths.
    for (int attempt = 0; attempt < 4 && style.fontSize > smallestSize; ++attempt) {
        const double width = TextObject::measureWidth(text, style);
        if (width <= maxWidth || width <= 0)
            break;
        // Size 14 at width 130 for a limit of 100 gives 10.77, cut to 10.7 and lowered to 10.6.
        // The result may still be too wide once smallestSize is reached.
        style.fontSize = std::max(smallestSize, std::floor(style.fontSize * maxWidth / width * 10) / 10 - 0.1);
    }
    return style;
}

} // namespace TextShortening
