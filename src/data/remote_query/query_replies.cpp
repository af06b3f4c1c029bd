#include "data/remote_query/query_replies.h"

#include "data/remote_query/reply_records.h"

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
    if (lastLine.isEmpty())
        return std::nullopt;
    return ReplyRecords::records(lastLine).value(0) == QLatin1String("1");
}

std::optional<double> stockQuantity(const QString &lastLine)
{
    QString value = lastLine;
    value.remove(QStringLiteral("STOCK#")).replace(u',', u'.');
    bool ok = false;
    const double quantity = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(quantity) || quantity < 0)
        return std::nullopt;
    return quantity;
}

} // namespace QueryReplies
