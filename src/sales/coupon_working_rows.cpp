/*
 * Keeps the coupon selector's choice in LINCUPONESTEMP and compares it with the cart in
 * LINVENTATEMP. The public functions that touch the database call open first; when it fails,
 * readers give 0 or false and writers do nothing. write is the centre: a zero goes to writeZero,
 * which asks the cart whether the row must stay, and a positive quantity updates the existing rows
 * or inserts one. keyCondition supplies the same condition to these statements, so they address
 * the same rows. resyncWithCart works the other way, bringing the choice back to what the cart
 * holds.
 */
#include "sales/coupon_working_rows.h"

#include "data/bound_query.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include "sales/sales_database.h"

#include <QSqlQuery>

#include <algorithm>

namespace CouponWorkingRows {

namespace {

const QString kFunction = QStringLiteral("coupon_working_rows");

bool open(SalesContext &context)
{
    return checkDbConn(context.app, context.data, kFunction);
}

// The condition that finds a key's rows, with its bindings.
QString keyCondition(const RowKey &key, QVariantList &bindings)
{
    // Replaces whatever the list held. The bindings must keep the order of the question marks,
    // with the variants last.
    bindings = {key.coupon, key.kind, key.article};
    QString condition = QStringLiteral("codigo_cupon = ? AND tipo_linea = ? AND codic_article = ?");
    // Without byVariant the condition matches the article's rows of every variant, so a write by
    // article also covers rows written through the variant grid.
    if (key.byVariant) {
        // insertRow stores NULL variants for a key without them, and NULL never equals a binding;
        // IFNULL makes such rows comparable.
        condition += QStringLiteral(" AND IFNULL(variante1, '') = ? AND IFNULL(variante2, '') = ?");
        bindings << key.variant1 << key.variant2;
    }
    return condition;
}

// Whether the cart holds a line of the coupon for the key's article (and variants).
bool cartHoldsKey(SalesContext &context, const RowKey &key)
{
    // The key's kind is left out on purpose of the condition: a line of the coupon for this
    // article counts whatever its role. The caller must have called open.
    QString sql = QStringLiteral("SELECT 1 FROM LINVENTATEMP WHERE codigo_cupon = ? AND num_producto = ?");
    QVariantList bindings{key.coupon, key.article};
    if (key.byVariant) {
        sql += QStringLiteral(" AND IFNULL(VARIANTE1, '') = ? AND IFNULL(VARIANTE2, '') = ?");
        bindings << key.variant1 << key.variant2;
    }
    return BoundQuery::hasRow(context.data.dbConn, sql, bindings, kFunction);
}

void writeZero(SalesContext &context, const RowKey &key)
{
    QVariantList bindings;
    const QString condition = keyCondition(key, bindings);
    // The cart is asked once for the whole key, so the rows it matches are all set to 0 or all
    // deleted, never a mixture.
    const QString sql = cartHoldsKey(context, key)
        ? QStringLiteral("UPDATE LINCUPONESTEMP SET cantidad = 0 WHERE ") + condition
        : QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE ") + condition;
    BoundQuery::run(context.data.dbConn, sql, bindings, kFunction);
}

void insertRow(SalesContext &context, const RowKey &key, double quantity, double price)
{
    // A key without variants stores NULL rather than the key's unused variant strings.
    const QVariant variant1 = key.byVariant ? QVariant(key.variant1) : QVariant();
    const QVariant variant2 = key.byVariant ? QVariant(key.variant2) : QVariant();
    // The price is stored only on insertion; write changes just cantidad on rows that exist, so
    // their pvpVariable stays as it was.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("INSERT INTO LINCUPONESTEMP (codic_article, variante1, variante2, codigo_cupon, "
                                   "cantidad, tipo_linea, pvpVariable) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {key.article, variant1, variant2, key.coupon, quantity, key.kind, price}, kFunction);
}

} // namespace

double total(SalesContext &context, const QString &coupon, const QString &kind, const QString &article)
{
    if (!open(context))
        return 0;
    QString sql = QStringLiteral("SELECT SUM(cantidad) FROM LINCUPONESTEMP WHERE codigo_cupon = ? AND tipo_linea = ?");
    QVariantList bindings{coupon, kind};
    // Tests for null, not for empty: the default argument sums the whole kind, while an empty but
    // non-null code still narrows the sum to that code.
    if (!article.isNull()) {
        sql += QStringLiteral(" AND codic_article = ?");
        bindings << article;
    }
    return RecordReading::number(BoundQuery::lastValue(context.data.dbConn, sql, bindings, kFunction));
}

bool hasArticleRow(SalesContext &context, const QString &coupon, const QString &kind, const QString &article)
{
    return open(context)
        && BoundQuery::hasRow(
               context.data.dbConn,
               QStringLiteral(
                   "SELECT 1 FROM LINCUPONESTEMP WHERE codigo_cupon = ? AND tipo_linea = ? AND codic_article = ?"),
               {coupon, kind, article}, kFunction);
}

bool hasAnyRow(SalesContext &context, const QString &coupon)
{
    return open(context)
        && BoundQuery::hasRow(context.data.dbConn,
                              QStringLiteral("SELECT 1 FROM LINCUPONESTEMP WHERE codigo_cupon = ?"), {coupon},
                              kFunction);
}

void write(SalesContext &context, const RowKey &key, double quantity, double price)
{
    if (!open(context))
        return;
    // Brings negatives to exactly 0, so the comparison below catches them: a quantity of -2 takes
    // the same path as 0.
    quantity = std::max(0.0, quantity);
    if (quantity == 0) {
        writeZero(context, key);
        return;
    }
    QVariantList bindings;
    const QString condition = keyCondition(key, bindings);
    // MIN returns NULL when no row matches, which is why the result is tested with isNull and not
    // only isValid. The lowest rowid picks the row that will carry the quantity.
    const QVariant first = BoundQuery::lastValue(
        context.data.dbConn, QStringLiteral("SELECT MIN(rowid) FROM LINCUPONESTEMP WHERE ") + condition, bindings,
        kFunction);
    if (!first.isValid() || first.isNull()) {
        insertRow(context, key, quantity, price);
        return;
    }
    // One transaction: the sum is never seen half written.
    SalesDatabase::BatchTransaction transaction(context);
    // Zeroing comes first; after the second statement it would wipe the new quantity. Rows of 2, 3
    // and 1 given a quantity of 4 become 4, 0 and 0.
    BoundQuery::run(context.data.dbConn, QStringLiteral("UPDATE LINCUPONESTEMP SET cantidad = 0 WHERE ") + condition,
                    bindings, kFunction);
    BoundQuery::run(context.data.dbConn, QStringLiteral("UPDATE LINCUPONESTEMP SET cantidad = ? WHERE rowid = ?"),
                    {quantity, first}, kFunction);
}

void writeVariants(SalesContext &context, const QString &coupon, const QString &kind, const QString &article,
                   const QList<QList<VariantCell>> &cells, double price)
{
    if (!open(context))
        return;
    // write opens a BatchTransaction of its own inside this one when it updates existing rows, so
    // that class must go on allowing nesting.
    SalesDatabase::BatchTransaction transaction(context);
    for (const QList<VariantCell> &row : cells) {
        for (const VariantCell &cell : row) {
            const QString variant1 = cell.v1.value(QStringLiteral("CODIGO")).toString();
            const QString variant2 = cell.v2.value(QStringLiteral("CODIGO")).toString();
            // Empty cells are written too, not skipped: that is how clearing a cell brings its
            // earlier row to 0 or deletes it.
            write(context, RowKey::forVariant(coupon, kind, article, variant1, variant2), cell.cantidad.value_or(0),
                  price);
        }
    }
}

void remove(SalesContext &context, const QString &coupon, const QString &kind)
{
    if (!open(context))
        return;
    // An empty kind deletes the objective rows and the gift rows in one statement.
    if (kind.isEmpty()) {
        BoundQuery::run(context.data.dbConn, QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE codigo_cupon = ?"),
                        {coupon}, kFunction);
        return;
    }
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE codigo_cupon = ? AND tipo_linea = ?"),
                    {coupon, kind}, kFunction);
}

void zero(SalesContext &context, const QString &coupon, const QString &kind)
{
    if (!open(context))
        return;
    // The rows stay, so hasAnyRow still reports an edit in progress while total gives 0. Unlike
    // writeZero, this does not ask the cart and deletes nothing.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("UPDATE LINCUPONESTEMP SET cantidad = 0 WHERE codigo_cupon = ? AND tipo_linea = ?"),
                    {coupon, kind}, kFunction);
}

bool cartHasCouponLine(SalesContext &context, const QString &coupon, const QString &article)
{
    if (!open(context))
        return false;
    if (article.isNull()) {
        return BoundQuery::hasRow(context.data.dbConn,
                                  QStringLiteral("SELECT 1 FROM LINVENTATEMP WHERE codigo_cupon = ?"), {coupon},
                                  kFunction);
    }
    // The kind can be left empty because cartHoldsKey does not use it.
    return cartHoldsKey(context, RowKey::forArticle(coupon, {}, article));
}

void resyncWithCart(SalesContext &context, const QString &coupon)
{
    if (!open(context))
        return;
    // The first matching cart line in table order gives the quantity, whatever its variants.
    const QString line =
        QStringLiteral("FROM LINVENTATEMP l WHERE l.num_producto = LINCUPONESTEMP.codic_article AND l.codigo_cupon = ? "
                       "AND l.linea_cupon = LINCUPONESTEMP.tipo_linea");
    // The shared fragment holds one placeholder and appears twice, which with the outer condition
    // makes three bindings of the same code. EXISTS confines the update to rows with a matching
    // line; without it the others would get a NULL quantity. A row edited to 5 whose first cart
    // line holds 2 goes back to 2.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("UPDATE LINCUPONESTEMP SET cantidad = (SELECT l.Cantidad ") + line
                        + QStringLiteral(" ORDER BY l.rowid LIMIT 1) WHERE codigo_cupon = ? AND EXISTS (SELECT 1 ")
                        + line + QStringLiteral(")"),
                    {coupon, coupon, coupon}, kFunction);
    // Removes what the edit added and the cart never received. The fragment appears once here,
    // hence two bindings.
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE codigo_cupon = ? AND NOT EXISTS (SELECT 1 ") + line
                        + QStringLiteral(")"),
                    {coupon, coupon}, kFunction);
}

double stepped(double shown, double step, bool up)
{
    // Only the minus needs a floor: from 1 with a step of 2, minus gives 0 and plus gives 3.
    return up ? shown + step : std::max(0.0, shown - step);
}

} // namespace CouponWorkingRows
