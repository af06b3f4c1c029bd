/*
 * Turns the parameters of each query into an OnlineQueryRequest, sending nothing and keeping no
 * state. Each function follows the same path: the query text is prepared, a reply file name is
 * derived or fixed, and request() packs both with a time-out. Fields request() does not set keep
 * the struct's defaults, so a reply goes to the caches directory unless a function overrides that.
 */
#include "data/remote_query/online_queries.h"

#include "app/edition_settings.h"
#include "app/value_conversions.h"

namespace OnlineQueries {

namespace {

using OnlineQueryProtocol::build;
using OnlineQueryProtocol::FinalSeparator;
using OnlineQueryProtocol::replyFileName;

constexpr int kShortTimeoutMs = 10000;

OnlineQueryRequest request(QString text, QString fileName, int timeoutMs = 60000)
{
    OnlineQueryRequest result;
    result.queryText = std::move(text);
    result.replyFileName = std::move(fileName);
    result.timeoutMs = timeoutMs;
    return result;
}

} // namespace

OnlineQueryRequest couponUsage(const QString &userCode, const QString &couponCode)
{
    return request(build(QStringLiteral("CUPONES_USOS"), {userCode, couponCode}), replyFileName({}, couponCode));
}

OnlineQueryRequest couponRegistration(const QString &userCode, const QVariantList &couponValues)
{
    // The user code leads and the coupon values follow in the caller's order. The reply file is
    // named from the first of them, so Codigo has to come first in the list.
    QStringList arguments{userCode};
    for (const QVariant &value : couponValues)
        arguments.append(Values::valueText(value));
    return request(build(QStringLiteral("CUPONES_REG"), arguments, FinalSeparator::Yes),
                   replyFileName(QStringLiteral("REG_"), Values::valueText(couponValues.value(0))));
}

OnlineQueryRequest couponCancellation(const QString &reservationId)
{
    return request(build(QStringLiteral("CUPONES_DELREG"), {reservationId}, FinalSeparator::Yes),
                   replyFileName(QStringLiteral("DELREG_"), reservationId));
}

OnlineQueryRequest stock(const EditionSettings &settings, const QString &articleCode, const QString &userCode,
                         StockCheck check)
{
    QStringList arguments{articleCode};
    // With the setting on, article A1 and user U7 give "PELLAMO_STOCK;A1;U7"; with it off,
    // "PELLAMO_STOCK;A1".
    if (settings.revisarStockOnlinePorCliente)
        arguments.append(userCode);
    const QString text = build(QStringLiteral("PELLAMO_STOCK"), arguments);
    if (check == StockCheck::CartLine)
        return request(text, replyFileName({}, articleCode), kShortTimeoutMs);
    OnlineQueryRequest sheet = request(text, QStringLiteral("result.txt"));
    sheet.replyFolder = Directories::Base::Documents;
    return sheet;
}

OnlineQueryRequest serverDefined(const QString &queryCode, const QString &queryText)
{
    // The text goes out as given, without build(), so sendOnlineQuery() is what refuses an empty
    // one.
    return request(queryText, replyFileName(QStringLiteral("query"), queryCode), kShortTimeoutMs);
}

} // namespace OnlineQueries
