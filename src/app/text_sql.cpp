/*
 * Builds SQL text in layers: the literal wraps the escaped text, and the escape starts from the
 * one-line form.
 */
#include "app/text_sql.h"

namespace SqlText {

QString oneLine(const QString &text)
{
    QString line;
    // The line is never longer than the text, so one reservation is enough.
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            // CR LF counts as one line end, so it gives one blank, not two.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            line += QLatin1Char(' ');
        } else if (c == QLatin1Char('\n')) {
            line += QLatin1Char(' ');
        } else {
            line += c;
        }
    }
    return line;
}

QString sqlEscape(const QString &text)
{
    QString escaped = oneLine(text);
    escaped.remove(QChar(u'\0'));
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

QString sqlStringLiteral(const QString &text)
{
    // An empty text gives two apostrophes, which is an empty literal and not NULL.
    return QLatin1Char('\'') + sqlEscape(text) + QLatin1Char('\'');
}

} // namespace SqlText
