/*
 * Moves the chosen quantities of a promotion line from its working rows into the cart. The
 * promotion's dates are checked first, then the edition's hook, then the connection, and each can
 * end the call before anything is written. Earlier cart lines of the same promotion line are
 * removed and the new ones inserted within one transaction. After a replacement the cart is read
 * again from the database.
 */
#include "sales/promotion_cart_transfer.h"

#include "data/bound_query.h"
#include "data/readers_documents.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include "sales/line_insertion.h"
#include "sales/product_hook.h"
#include "sales/product_status.h"
#include "sales/promotion_working_rows.h"
#include "sales/sales_database.h"

#include <QSqlQuery>

namespace PromotionCartTransfer {

namespace {

const QString kFunction = QStringLiteral("promotion_cart_transfer");

// The rows are collected in full before the caller starts inserting. The join drops a working row
// whose article is not in the articles table and supplies the sales unit.
QList<LineRequest> chosenLines(SalesContext &context, const PromotionLineKey &key)
{
    QList<LineRequest> lines;
    QSqlQuery query(context.data.dbConn);
    const QString sql = QStringLiteral(
        "SELECT t.codic_article, t.cantidad, IFNULL(a.unidadmedidaventa, ''), t.TIPO_LINEA, IFNULL(t.pvpVariable, 0) "
        "FROM LINPROMOCIONESTEMP t JOIN articles a ON a.codic_article = t.codic_article "
        "WHERE t.codigo_promocion = ? AND CAST(IFNULL(t.codigo_linpromocion, 0) AS INTEGER) = ? AND t.cantidad > 0 "
        "ORDER BY t.TIPO_LINEA, IFNULL(t.fijo, 0) DESC, t.rowid");
    if (!BoundQuery::exec(query, sql, {key.code, key.line}, kFunction))
        return lines;
    while (query.next()) {
        LineRequest line;
        line.num_producto = query.value(0).toString();
        line.Cantidad = RecordReading::number(query.value(1));
        line.unidadmedida = query.value(2).toString();
        line.tipoLineaPromo = query.value(3).toString();
        line.codPromo = key.code;
        line.codLinPromo = key.line;
        const double price = RecordReading::number(query.value(4));
        // A price of 0 or less is passed as 0, meaning no promotion price.
        line.pvpFijo = price > 0 ? price : 0;
        lines.append(line);
    }
    return lines;
}

// Must select the same lines as the DELETE in putIntoCart, or the list in memory and the table
// would differ while the new lines are inserted.
bool belongsTo(const CartLine &line, const PromotionLineKey &key)
{
    return line.codigo_promocion == key.code && qint64(RecordReading::number(line.codigo_linpromocion)) == key.line;
}

} // namespace

Result putIntoCart(CouponContext &context, const PromotionLineKey &key)
{
    SalesContext &sales = context.sales;
    if (!isPromotionLineValid(sales, key.code, QString::number(key.line)))
        return {Outcome::Ended, std::nullopt};
    if (ProductCheck check = ProductHook::check(context); !check.passed)
        return {Outcome::Refused, std::move(check.notice)};
    if (!checkDbConn(sales.app, sales.data, kFunction))
        return {Outcome::Refused, std::nullopt};
    // Asked before the delete, after which the answer would be lost; it also decides whether the
    // cart is read back at the end.
    const bool replacing = PromotionWorkingRows::cartHoldsLine(sales, key);
    {
        // The enclosing block ends the transaction's lifetime before the cart is read back.
        SalesDatabase::BatchTransaction transaction(sales);
        if (replacing) {
            BoundQuery::run(sales.data.dbConn,
                            QStringLiteral("DELETE FROM LINVENTATEMP WHERE IFNULL(codigo_promocion, '') = ? "
                                           "AND CAST(IFNULL(codigo_linpromocion, 0) AS INTEGER) = ?"),
                            {key.code, key.line}, kFunction);
            sales.data.cartLines.removeIf([&key](const CartLine &line) { return belongsTo(line, key); });
        }
        for (const LineRequest &line : chosenLines(sales, key))
            insertLine(sales, line);
    }
    // The cart is read back so its line numbers and totals follow the rows just written.
    if (replacing)
        readCartLines(sales.app, sales.data);
    return {Outcome::Added, std::nullopt};
}

} // namespace PromotionCartTransfer
