/*
 * Cuts a reply line into records and reads fields out of them, either by name or as a complete
 * list. field() does the lookup, and numberField() passes its result through readNumber(), so a
 * missing field and an unreadable number both end as 0. All functions work on their arguments
 * alone.
 */
#include "data/remote_query/reply_records.h"

#include <cmath>

namespace ReplyRecords {

QStringList records(const QString &line)
{
    // Splitting an empty line with KeepEmptyParts would give one empty record instead of none.
    if (line.isEmpty())
        return {};
    return line.split(QStringLiteral("@@"), Qt::KeepEmptyParts);
}

std::optional<QString> field(const QString &record, const QString &name, FieldEnd end)
{
    // An empty name would make the key just "#" and match a piece that has no name.
    if (name.isEmpty())
        return std::nullopt;
    const QString key = name + u'#';
    // Only a whole field name counts: "countUsos#" must not be found inside "xcountUsos#".
    for (qsizetype start = 0; start <= record.size();) {
        // After a trailing ";" start equals the record's size; mid() then gives an empty string,
        // which cannot match, and the search ends.
        if (record.mid(start, key.size()) == key) {
            const qsizetype valueStart = start + key.size();
            if (end == FieldEnd::EndOfRecord)
                return record.mid(valueStart);
            const qsizetype separator = record.indexOf(u';', valueStart);
            // A length of -1 makes mid() run to the end, for a last field without a ";".
            return record.mid(valueStart, separator < 0 ? -1 : separator - valueStart);
        }
        const qsizetype next = record.indexOf(u';', start);
        if (next < 0)
            break;
        start = next + 1;
    }
    return std::nullopt;
}

double readNumber(const QString &text)
{
    QString normalised = text.trimmed();
    normalised.replace(u',', u'.');
    bool ok = false;
    const double number = normalised.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

double numberField(const QString &record, const QString &name, FieldEnd end)
{
    return readNumber(field(record, name, end).value_or(QString()));
}

QList<Field> fields(const QString &record)
{
    QList<Field> result;
    const QStringList pieces = record.split(u';', Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // Only the first "#" separates, so a value may hold more of them: "a#b#c" gives "a" and
        // "b#c".
        const qsizetype hash = piece.indexOf(u'#');
        if (hash < 0)
            result.append({piece, QString()});
        else
            result.append({piece.left(hash), piece.mid(hash + 1)});
    }
    return result;
}

} // namespace ReplyRecords
