/*
 * One splitter scans by hand, because its rule for empty pieces differs between start, middle and
 * end; the other relies on QString::split.
 */
#include "app/text_split.h"

namespace TextSplit {

QStringList splitPieces(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};
    QStringList pieces;
    qsizetype position = 0;
    for (qsizetype found = text.indexOf(separator); found >= 0; found = text.indexOf(separator, position)) {
        // Both are 0 only for a separator at the very start, so ";;a" loses its first empty piece
        // but keeps the second.
        if (found > 0 || position > 0)
            pieces.append(text.mid(position, found - position));
        position = found + separator.size();
    }
    if (position < text.size())
        pieces.append(text.mid(position));
    return pieces;
}

QStringList splitText(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return QStringList{text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace TextSplit
