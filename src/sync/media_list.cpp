/*
 * Turns the bytes of a downloaded media list into entries in one pass, refusing the whole body for
 * its size or encoding but passing over single bad lines.
 */
#include "sync/media_list.h"

#include "app/file_safe_code.h"
#include "app/text_split.h"

#include <QSet>
#include <QStringConverter>

namespace MediaList {

std::optional<QList<MediaEntry>> parse(const QByteArray &body)
{
    if (body.size() > maxBytes || body.contains('\0'))
        return std::nullopt;
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    QList<MediaEntry> entries;
    QSet<QString> seen;
    bool anyLine = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Set before the line is judged, so a body of nothing but unusable lines is told apart
        // from a blank one.
        anyLine = true;
        const QStringList pieces = TextSplit::splitPieces(line, QStringLiteral(";"));
        if (pieces.size() != 2)
            continue;
        const QString &name = pieces.at(0);
        if (!FileSafeCode::isPlainFileName(name) || seen.contains(name))
            continue;
        // The name is taken before its date is read: "a.jpg;x" and then "a.jpg;50" give one entry,
        // dated 0.
        seen.insert(name);
        bool ok = false;
        const qint64 date = pieces.at(1).trimmed().toLongLong(&ok);
        entries.append({name, ok ? date : 0});
    }
    if (anyLine && entries.isEmpty())
        return std::nullopt;
    return entries;
}

} // namespace MediaList
