#include "app/text_sql.h"

namespace SqlText {

QString sqlEscape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            escaped += QLatin1String("''");
        } else if (c == QLatin1Char('\r')) {
            // CR LF counts as one line end, so it gives one blank, not two.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            escaped += QLatin1Char(' ');
        } else if (c == QLatin1Char('\n')) {
            escaped += QLatin1Char(' ');
        } else if (c != QChar(u'\0')) {
            escaped += c;
        }
    }
    return escaped;
}

QString sqlStringLiteral(const QString &text)
{
    return QLatin1Char('\'') + sqlEscape(text) + QLatin1Char('\'');
}

} // namespace SqlText
