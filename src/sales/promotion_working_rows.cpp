/*
 * Reads and writes the quantities chosen for a promotion line, as rows of LINPROMOCIONESTEMP. The
 * functions build their SQL from two shared conditions, one for a whole promotion line and one for
 * a single row, and bind the values in the order of the placeholders. Nothing is cached, so each
 * call sees what the last one wrote. The cart table LINVENTATEMP is only read here, to decide
 * whether a row may go and to bring the rows back in line with the cart.
 */
#include "sales/promotion_working_rows.h"

#include "data/bound_query.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"

#include <algorithm>

namespace PromotionWorkingRows {

namespace {

const QString kFunction = QStringLiteral("promotion_working_rows");

// The row condition below is built from this one at start-up, so this constant must stay defined
// first. The cast lets a line number stored as text, such as '7', equal the bound number 7, and a
// NULL counts as 0.
const QString kLineCondition =
    QStringLiteral("codigo_promocion = ? AND CAST(IFNULL(codigo_linpromocion, 0) AS INTEGER) = ?");
const QString kRowCondition =
    kLineCondition + QStringLiteral(" AND codic_article = ? AND IFNULL(fijo, 0) = ? AND TIPO_LINEA = ?");

bool open(SalesContext &context)
{
    return checkDbConn(context.app, context.data, kFunction);
}

// The order must follow the placeholders of kRowCondition: code, line, article, fixed flag, type.
// A statement with a placeholder before its WHERE has to put that value in front of these.
QVariantList rowBindings(const RowKey &key)
{
    return {key.line.code, key.line.line, key.article, key.fixed ? 1 : 0, key.type};
}

} // namespace

double quantity(SalesContext &context, const RowKey &key)
{
    if (!open(context))
        return 0;
    return RecordReading::number(BoundQuery::lastValue(
        context.data.dbConn, QStringLiteral("SELECT cantidad FROM LINPROMOCIONESTEMP WHERE ") + kRowCondition,
        rowBindings(key), kFunction));
}

bool exists(SalesContext &context, const RowKey &key)
{
    return open(context)
        && BoundQuery::hasRow(context.data.dbConn,
                              QStringLiteral("SELECT 1 FROM LINPROMOCIONESTEMP WHERE ") + kRowCondition,
                              rowBindings(key), kFunction);
}

double total(SalesContext &context, const PromotionLineKey &line, const QString &type)
{
    if (!open(context))
        return 0;
    // SUM over no rows gives NULL rather than 0, which is why the result is read through
    // RecordReading::number.
    return RecordReading::number(
        BoundQuery::lastValue(context.data.dbConn,
                              QStringLiteral("SELECT SUM(cantidad) FROM LINPROMOCIONESTEMP WHERE ") + kLineCondition
                                  + QStringLiteral(" AND TIPO_LINEA = ?"),
                              {line.code, line.line, type}, kFunction));
}

// Looks for the row first, then updates or inserts. An update leaves pvpVariable as it was, so the
// price matters only when the row is created. A quantity of -2 is stored as 0, and so is a
// negative price.
void set(SalesContext &context, const RowKey &key, double quantity, double price)
{
    const double value = std::max(0.0, quantity);
    if (exists(context, key)) {
        QVariantList bindings{value};
        bindings << rowBindings(key);
        BoundQuery::run(context.data.dbConn,
                        QStringLiteral("UPDATE LINPROMOCIONESTEMP SET cantidad = ? WHERE ") + kRowCondition, bindings,
                        kFunction);
        return;
    }
    if (!open(context))
        return;
    BoundQuery::run(
        context.data.dbConn,
        QStringLiteral("INSERT INTO LINPROMOCIONESTEMP (codic_article, codigo_promocion, "
                       "codigo_linpromocion, pvpVariable, cantidad, fijo, TIPO_LINEA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {key.article, key.line.code, key.line.line, price > 0 ? price : 0.0, value, key.fixed ? 1 : 0, key.type},
        kFunction);
}

void writeFree(SalesContext &context, const RowKey &key, double quantity, double price)
{
    // The cart is asked only when the quantity is 0 or less, and any line type of the article
    // counts. With such a cart line, going from 1 to 0 keeps a row with cantidad 0; without one,
    // the row is deleted.
    if (quantity > 0 || cartHoldsLine(context, key.line, key.article)) {
        set(context, key, quantity, price);
        return;
    }
    BoundQuery::run(context.data.dbConn, QStringLiteral("DELETE FROM LINPROMOCIONESTEMP WHERE ") + kRowCondition,
                    rowBindings(key), kFunction);
}

void remove(SalesContext &context, const PromotionLineKey &line, const QString &type)
{
    if (!open(context))
        return;
    QString sql = QStringLiteral("DELETE FROM LINPROMOCIONESTEMP WHERE ") + kLineCondition;
    QVariantList bindings{line.code, line.line};
    // The condition and its binding are added together, so placeholders and values stay equal in
    // number.
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND TIPO_LINEA = ?");
        bindings << type;
    }
    BoundQuery::run(context.data.dbConn, sql, bindings, kFunction);
}

void zeroFree(SalesContext &context, const PromotionLineKey &line, const QString &type)
{
    if (!open(context))
        return;
    // A NULL in fijo counts as free, so such a row is set to 0 too.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("UPDATE LINPROMOCIONESTEMP SET cantidad = 0 WHERE ") + kLineCondition
                        + QStringLiteral(" AND TIPO_LINEA = ? AND IFNULL(fijo, 0) = 0"),
                    {line.code, line.line, type}, kFunction);
}

// The quantity is not looked at: a cart line with Cantidad 0 still counts as held.
bool cartHoldsLine(SalesContext &context, const PromotionLineKey &line, const QString &article)
{
    if (!open(context))
        return false;
    QString sql = QStringLiteral("SELECT 1 FROM LINVENTATEMP WHERE IFNULL(codigo_promocion, '') = ? "
                                 "AND CAST(IFNULL(codigo_linpromocion, 0) AS INTEGER) = ?");
    QVariantList bindings{line.code, line.line};
    if (!article.isEmpty()) {
        sql += QStringLiteral(" AND num_producto = ?");
        bindings << article;
    }
    return BoundQuery::hasRow(context.data.dbConn, sql, bindings, kFunction);
}

void agreeWithCart(SalesContext &context, const PromotionLineKey &line)
{
    if (!open(context))
        return;
    // The first cart line of the article, promotion line and line type gives the quantity.
    const QString cartLine =
        QStringLiteral("FROM LINVENTATEMP v WHERE v.num_producto = LINPROMOCIONESTEMP.codic_article "
                       "AND IFNULL(v.codigo_promocion, '') = LINPROMOCIONESTEMP.codigo_promocion "
                       "AND CAST(IFNULL(v.codigo_linpromocion, 0) AS INTEGER) = "
                       "CAST(IFNULL(LINPROMOCIONESTEMP.codigo_linpromocion, 0) AS INTEGER) "
                       "AND IFNULL(v.linea_promocion, '') = LINPROMOCIONESTEMP.TIPO_LINEA");
    const QVariantList bindings{line.code, line.line};
    // This must run before the update: for a row without a cart line the update's subquery would
    // give NULL as its cantidad. The shared cart condition has no placeholders, so both statements
    // take the same two bindings.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("DELETE FROM LINPROMOCIONESTEMP WHERE ") + kLineCondition
                        + QStringLiteral(" AND NOT EXISTS (SELECT 1 ") + cartLine + QLatin1Char(')'),
                    bindings, kFunction);
    // A row edited to 5 whose cart line still has 3 goes back to 3.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("UPDATE LINPROMOCIONESTEMP SET cantidad = (SELECT v.Cantidad ") + cartLine
                        + QStringLiteral(" ORDER BY v.rowid LIMIT 1) WHERE ") + kLineCondition,
                    bindings, kFunction);
}

} // namespace PromotionWorkingRows
