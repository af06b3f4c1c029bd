/*
 * Copies rows of the working choice into the cart: chosenRows reads them, lineFor makes a line
 * request of each with the role that roleFor picks, and insertLine adds it. The two finishes also
 * delete the cart lines that the choice replaces, and do so only after their checks have passed.
 * They delete, insert and reload in that order, while transfer only inserts and leaves the reload
 * to its caller. The working rows themselves are only read here.
 */
#include "sales/coupon_choice_transfer.h"

#include "data/bound_query.h"
#include "data/readers_documents.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include "sales/line_insertion.h"
#include "sales/order_totals.h"
#include "sales/product_hook.h"

#include <QSqlQuery>

namespace CouponChoiceTransfer {

namespace {

const QString kFunction = QStringLiteral("coupon_choice_transfer");

// The members stand in the column order of the SELECT in chosenRows, which fills them by position;
// a column added or moved there must be moved here as well.
struct ChosenRow
{
    QString article;
    QString variant1;
    QString variant2;
    double quantity = 0;
    QString kind;
    double price = 0;
    QString unit;
};

QList<ChosenRow> chosenRows(SalesContext &context, const QString &coupon, bool objectiveOnly)
{
    QSqlQuery query(context.data.dbConn);
    // The inner join is what leaves out rows whose article is not in `articles`. Sorting by
    // tipo_linea puts "O" before "R", and rowid keeps the table order within each kind.
    const QString sql =
        QStringLiteral("SELECT c.codic_article, IFNULL(c.variante1, ''), IFNULL(c.variante2, ''), c.cantidad, "
                       "c.tipo_linea, IFNULL(c.pvpVariable, 0), IFNULL(a.unidadmedidaventa, '') FROM LINCUPONESTEMP c "
                       "JOIN articles a ON a.codic_article = c.codic_article WHERE c.codigo_cupon = ? AND "
                       "c.cantidad > 0")
        + (objectiveOnly ? QStringLiteral(" AND c.tipo_linea = 'O'") : QString())
        + QStringLiteral(" ORDER BY c.tipo_linea, c.rowid");
    QList<ChosenRow> rows;
    // A failed query gives the same empty list as a coupon with nothing chosen, and insertChosen
    // then adds no line.
    if (!BoundQuery::exec(query, sql, {coupon}, kFunction))
        return rows;
    while (query.next()) {
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     RecordReading::number(query.value(3)), query.value(4).toString(),
                     RecordReading::number(query.value(5)), query.value(6).toString()});
    }
    return rows;
}

// The description of a variant value as the article's product rows name it; "" for none.
QString variantDescription(SalesContext &context, const QString &article, int dimension, const QString &code)
{
    if (code.isEmpty())
        return {};
    const QString variant = dimension == 1 ? QStringLiteral("VARIANTE1") : QStringLiteral("VARIANTE2");
    const QString group =
        dimension == 1 ? QStringLiteral("Codigo_GrupoVariante1") : QStringLiteral("Codigo_GrupoVariante2");
    // Column names cannot be bound, so %1 and %2 are filled from the fixed names above, while the
    // values stay bound. Dimension 2, for example, joins on v.CODIGO = p.VARIANTE2 with v.TIPO = 2
    // and v.GRUPO_VARIANTE = p.Codigo_GrupoVariante2.
    const QString sql = QStringLiteral("SELECT p.Descripcion2 FROM VARIANTES_PRODUCTO p JOIN VARIANTES v ON "
                                       "v.CODIGO = p.%1 AND v.TIPO = ? AND v.GRUPO_VARIANTE = p.%2 WHERE p.CODIGO = ? "
                                       "AND p.%1 = ? ORDER BY p.rowid LIMIT 1")
                            .arg(variant, group);
    const QVariant value = BoundQuery::lastValue(context.data.dbConn, sql, {dimension, article, code}, kFunction);
    return value.isNull() ? QString() : value.toString();
}

// An empty role makes a plain line. With DiscountOfKind and discountKind "RDF", a row gets "RDF"
// while editing and "" otherwise, although its own kind is "O".
QString roleFor(const ChosenRow &row, const Transfer &how)
{
    switch (how.roles) {
    case Roles::AsChosen:
        return row.kind;
    case Roles::Objective:
        return {};
    case Roles::DiscountOfKind:
        return how.editing ? how.discountKind : QString();
    }
    return {};
}

LineRequest lineFor(SalesContext &context, const ChosenRow &row, const QString &role, const QString &coupon)
{
    LineRequest request;
    request.num_producto = row.article;
    request.VARIANTE1 = row.variant1;
    request.VARIANTE2 = row.variant2;
    request.dVARIANTE1 = variantDescription(context, row.article, 1, row.variant1);
    request.dVARIANTE2 = variantDescription(context, row.article, 2, row.variant2);
    request.Cantidad = row.quantity;
    request.unidadmedida = row.unit;
    request.tipoLineaCupon = role;
    // Role and coupon code go together: removeReplacedLines tells plain lines from bound ones by
    // the empty code, so a line without a role must not name the coupon.
    request.codCupon = role.isEmpty() ? QString() : coupon;
    // A price of 4.5 fixes the line at 4.5; a price of 0 means the row has no coupon price, and
    // pvpFijo keeps its default.
    if (row.price > 0)
        request.pvpFijo = row.price;
    return request;
}

void insertChosen(SalesContext &sales, const Coupon &coupon, const Transfer &how)
{
    // Only AsChosen takes the gift rows along; the other roles are meant for objective lines, so
    // they restrict the query to "O". The list is read to its end before the first insert, so no
    // SELECT is still open while the cart is written.
    const QList<ChosenRow> rows = chosenRows(sales, coupon.Codigo, how.roles != Roles::AsChosen);
    for (const ChosenRow &row : rows)
        insertLine(sales, lineFor(sales, row, roleFor(row, how), coupon.Codigo));
}

// The cart as the table now holds it, with its totals.
void reloadCart(SalesContext &sales)
{
    readCartLines(sales.app, sales.data);
    recalculateTotals(sales);
}

// The cart rows that give way to the choice: those bound to the coupon, and the plain ones of
// an article that has an objective row (the choice was copied from them). Lines of another
// coupon and the customer's own lines of other articles stay.
void removeReplacedLines(SalesContext &context, const QString &coupon)
{
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("DELETE FROM LINVENTATEMP WHERE codigo_cupon = ? OR (IFNULL(codigo_cupon, '') = '' "
                                   "AND num_producto IN (SELECT codic_article FROM LINCUPONESTEMP WHERE "
                                   "codigo_cupon = ? AND tipo_linea = 'O'))"),
                    {coupon, coupon}, kFunction);
    reloadCart(context);
}

} // namespace

ProductCheck transfer(CouponContext &context, const Coupon &coupon, const Transfer &how)
{
    // Only this role can bring in gift rows, and only it asks the hook; the other roles go
    // straight to the database check.
    if (how.roles == Roles::AsChosen) {
        if (ProductCheck check = ProductHook::check(context); !check.passed)
            return check;
    }
    SalesContext &sales = context.sales;
    if (!checkDbConn(sales.app, sales.data, kFunction))
        return {false, std::nullopt};
    insertChosen(sales, coupon, how);
    return {};
}

void finishObjective(CouponContext &context, const Coupon &coupon, bool editing)
{
    SalesContext &sales = context.sales;
    if (!checkDbConn(sales.app, sales.data, kFunction))
        return;
    // This has to come before insertChosen: the new lines either name the coupon or are plain
    // lines of an objective article, so the same DELETE would take them out again.
    removeReplacedLines(sales, coupon.Codigo);
    // The first reward row alone decides the role. If it is "RDP", the "O" rows go in with that
    // role while editing; if it is "RP", or there is no reward row, they go in as plain lines.
    const QString firstGift = coupon.Regalo.isEmpty() ? QString() : coupon.Regalo.first().Tipo;
    const bool discountKind =
        firstGift == QLatin1String("RDP") || firstGift == QLatin1String("RDF") || firstGift == QLatin1String("RDPR");
    insertChosen(sales, coupon,
                 discountKind ? Transfer{Roles::DiscountOfKind, firstGift, editing}
                              : Transfer{Roles::Objective, {}, editing});
    // The reload inside removeReplacedLines ran before the inserts, so a second one is needed to
    // bring in the new lines and their totals.
    reloadCart(sales);
}

ProductCheck finishGifts(CouponContext &context, const Coupon &coupon)
{
    // The hook and the connection are checked before the delete, so a refusal leaves the cart
    // lines as they were.
    if (ProductCheck check = ProductHook::check(context); !check.passed)
        return check;
    SalesContext &sales = context.sales;
    if (!checkDbConn(sales.app, sales.data, kFunction))
        return {false, std::nullopt};
    removeReplacedLines(sales, coupon.Codigo);
    // The hook has just agreed: it is not asked a second time.
    insertChosen(sales, coupon, {});
    reloadCart(sales);
    return {};
}

} // namespace CouponChoiceTransfer
