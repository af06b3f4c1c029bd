/*
 * Interprets the last line of a reply, with one reader for each kind of query. The coupon readers
 * cut the line with ReplyRecords and look fields up by name, stockQuantity() parses the line as a
 * single number, and inquiry() classifies records whose field names are not known beforehand. The
 * readers keep no state, and they report an unusable reply through their return value.
 */
#include "data/remote_query/query_replies.h"

#include "app/text_split.h"
#include "data/remote_query/reply_records.h"

#include <algorithm>
#include <cmath>

namespace QueryReplies {

using ReplyRecords::FieldEnd;

QList<CouponUsage> couponUsage(const QString &lastLine)
{
    QList<CouponUsage> result;
    for (const QString &record : ReplyRecords::records(lastLine)) {
        const std::optional<QString> codigo = ReplyRecords::field(record, QStringLiteral("codigo"));
        if (!codigo)
            continue;
        // Nothing may follow countUsosGlobal in its record: "countUsosGlobal#7;" would yield the
        // value "7;", which is not a number and so reads as 0.
        result.append({*codigo, ReplyRecords::numberField(record, QStringLiteral("numeroUsos")),
                       ReplyRecords::numberField(record, QStringLiteral("numeroUsosGlobal")),
                       ReplyRecords::numberField(record, QStringLiteral("countUsos")),
                       ReplyRecords::numberField(record, QStringLiteral("countUsosGlobal"), FieldEnd::EndOfRecord)});
    }
    return result;
}

QString reservationId(const QString &lastLine)
{
    return ReplyRecords::field(ReplyRecords::records(lastLine).value(0), QStringLiteral("ID")).value_or(QString());
}

std::optional<bool> cancellationConfirmed(const QString &lastLine)
{
    // Without this check an empty line would fail the comparison below and look like a refusal by
    // the server instead of no answer.
    if (lastLine.isEmpty())
        return std::nullopt;
    return ReplyRecords::records(lastLine).value(0) == QLatin1String("1");
}

std::optional<double> stockQuantity(const QString &lastLine)
{
    QString value = lastLine;
    // "STOCK#12,5" becomes "12.5". A thousands mark is not understood: "1.234,5" becomes
    // "1.234.5", which fails to parse and gives nullopt.
    value.remove(QStringLiteral("STOCK#")).replace(u',', u'.');
    bool ok = false;
    const double quantity = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(quantity) || quantity < 0)
        return std::nullopt;
    return quantity;
}

namespace {

// A field the list can show: a name, "#", a value. A reply without the mark is not the
// query's answer but something in its place, such as an error page behind a 200 status.
bool readableField(const QString &field)
{
    const qsizetype mark = field.indexOf(QLatin1Char('#'));
    // Requiring mark > 0 rejects both a missing "#" and an empty name. The "<" test catches markup
    // that happens to hold a "#", such as a link to a page anchor.
    return mark > 0 && !field.left(mark).contains(QLatin1Char('<'));
}

} // namespace

Inquiry inquiry(const QString &lastLine)
{
    Inquiry result;
    const QStringList records = TextSplit::splitPieces(lastLine, QStringLiteral("@@"));
    if (records.isEmpty())
        return result;
    // The count is set before the fields are checked, so an Unreadable result carries it too.
    result.records = int(records.size());
    for (const QString &record : records) {
        const QStringList fields = TextSplit::splitPieces(record, QStringLiteral(";"));
        if (fields.isEmpty() || !std::all_of(fields.begin(), fields.end(), readableField)) {
            result.kind = Inquiry::Kind::Unreadable;
            return result;
        }
    }
    const QStringList fields = TextSplit::splitPieces(records.first(), QStringLiteral(";"));
    if (records.size() == 1 && fields.size() == 1) {
        // The loop above has already shown that this field has a "#" after a name, so mark is
        // valid. The cut is at the first one: "a#b#c" gives name "a" and value "b#c".
        const qsizetype mark = fields.first().indexOf(QLatin1Char('#'));
        result.kind = Inquiry::Kind::OneValue;
        result.name = fields.first().left(mark);
        result.value = fields.first().mid(mark + 1);
        return result;
    }
    result.kind = Inquiry::Kind::List;
    return result;
}

} // namespace QueryReplies
