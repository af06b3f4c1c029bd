/*
 * Takes promotion lines out of the sale, from the cart list in memory and from two temporary
 * tables. A promotion line is known by its code and a whole number, and the list filter and the
 * SQL conditions compare that same pair. The check for invalid promotions works in rounds: it
 * finds one, removes it and searches again, then recalculates the totals once at the end.
 */
#include "sales/promotion_removal.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "sales/order_totals.h"
#include "sales/product_status.h"
#include "sales/sales_database.h"

#include <optional>

namespace {

qint64 promotionLineNumber(const CartLine &line)
{
    return qint64(Values::numberOrZero(line.codigo_linpromocion));
}

bool belongsTo(const CartLine &line, const QString &code, qint64 number)
{
    return line.codigo_promocion == code && promotionLineNumber(line) == number;
}

struct PromotionLine
{
    QString code;
    qint64 number = 0;
};

// Only headers with a code and a non-zero number are tested. The result holds its own copy of the
// code, because the cart line it came from goes during the removal.
std::optional<PromotionLine> firstInvalid(SalesContext &context)
{
    for (const CartLine &line : std::as_const(context.data.cartLines)) {
        const qint64 number = promotionLineNumber(line);
        if (!line.es_promocion || line.codigo_promocion.isEmpty() || number == 0)
            continue;
        if (!isPromotionLineValid(context, line.codigo_promocion, QString::number(number)))
            return PromotionLine{line.codigo_promocion, number};
    }
    return std::nullopt;
}

} // namespace

namespace PromotionRemoval {

void removePromotion(SalesContext &context, const QString &code, qint64 line)
{
    context.data.cartLines.removeIf([&](const CartLine &cartLine) { return belongsTo(cartLine, code, line); });
    if (!checkDbConn(context.app, context.data, QStringLiteral("finpedido:EliminarPromocion")))
        return;
    SalesDatabase::BatchTransaction transaction(context);
    const QString function = QStringLiteral("EliminarPromocion");
    const QVariantList key{code, line};
    // The second delete runs only if the first succeeded, and a failure of either rolls the pair
    // back.
    const bool done = BoundQuery::run(context.data.dbConn,
                                      QStringLiteral("DELETE FROM LINVENTATEMP WHERE IFNULL(codigo_promocion, '') = ? "
                                                     "AND CAST(IFNULL(codigo_linpromocion, 0) AS INTEGER) = ?"),
                                      key, function)
        && BoundQuery::run(context.data.dbConn,
                           QStringLiteral("DELETE FROM LINPROMOCIONESTEMP WHERE IFNULL(codigo_promocion, '') = ? "
                                          "AND CAST(IFNULL(codigo_linpromocion, 0) AS INTEGER) = ?"),
                           key, function);
    if (!done)
        transaction.rollBack();
}

int removeInvalidPromotions(SalesContext &context)
{
    int removed = 0;
    // The search starts afresh because each removal changes the list. It comes to an end, as the
    // header found matches its own code and number and so leaves the list.
    while (const std::optional<PromotionLine> invalid = firstInvalid(context)) {
        removePromotion(context, invalid->code, invalid->number);
        ++removed;
    }
    if (removed > 0)
        recalculateTotals(context);
    return removed;
}

} // namespace PromotionRemoval
