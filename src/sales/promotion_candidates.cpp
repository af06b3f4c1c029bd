/*
 * Builds the list of articles a promotion line offers in a step, and answers questions about the
 * line's gifts, rule, title and shown prices. The promotion's rows are read from the database
 * first and then matched by article code against the catalogue held in memory, which sets the
 * order of the result. Each match becomes a candidate carrying its row's price and quantity, is
 * marked if the cart already holds it, and fixed candidates are finally moved to the front. The
 * line type letter ties the step to both the promotion rows and the cart lines.
 */
#include "sales/promotion_candidates.h"

#include "data/bound_query.h"
#include "data/db/sql_catalog.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include "sales/sales_database.h"

#include <QSqlQuery>

#include <algorithm>

namespace PromotionCandidates {

namespace {

const QString kFunction = QStringLiteral("promotion_candidates");

struct PromotionRow
{
    QString article;
    bool fixed = false;
    double quantity = 0;
    double price = 0;
};

// CANTIDAD_REGALO comes with the back office's packages; a store made before any package
// lacks it, and then a row asks for its CANTIDAD alone.
QString giftQuantityTerm(SalesContext &context)
{
    const QStringList columns = SqlCatalog::columnNames(context.data.dbConn, QStringLiteral("LINPROMOCIONES"));
    return SqlCatalog::containsName(columns, QStringLiteral("CANTIDAD_REGALO"))
        ? QStringLiteral(" + IFNULL(CANTIDAD_REGALO, 0)")
        : QString();
}

// The columns must keep the order promotionRows reads them in: article, fixed, quantity, price.
// Codes are cast to text so that both halves of the UNION compare alike.
QString rowsStatement(SalesContext &context, Step step)
{
    const QString articles =
        QStringLiteral("SELECT CAST(CODIC_ARTICLE AS TEXT), IFNULL(FIJO, 0), IFNULL(CANTIDAD, 0)%1, IFNULL(preu, 0) "
                       "FROM LINPROMOCIONES WHERE CODIGO = ? AND CODIGO_LINEA = ? AND TIPO_LINEA = ? "
                       "AND TIPO_PRODUCTO = 'P'")
            .arg(giftQuantityTerm(context));
    if (step == Step::Gifts)
        return articles;
    // Group members get a constant 0 as their fixed flag, which makes them free. UNION drops a
    // member only when its whole row equals another, so one article can still come back with two
    // quantities or prices.
    return articles
        + QStringLiteral(" UNION SELECT CAST(m.CODIC_ARTICLE AS TEXT), 0, IFNULL(l.CANTIDAD, 0), IFNULL(m.preu, 0) "
                         "FROM LINPROMOCIONES l JOIN LINPROMOCIONESPRODUCTO m ON m.CODIGO = l.CODIC_ARTICLE "
                         "WHERE l.CODIGO = ? AND l.CODIGO_LINEA = ? AND l.TIPO_LINEA = 'O' AND l.TIPO_PRODUCTO = 'G'");
}

// A missing connection or a failed query gives an empty list, which callers can't tell from a line
// without rows.
QList<PromotionRow> promotionRows(SalesContext &context, const PromotionLineKey &key, Step step)
{
    QList<PromotionRow> rows;
    if (!checkDbConn(context.app, context.data, kFunction))
        return rows;
    // The values follow the order of the placeholders: three for the single-article rows, and two
    // more for the group half, which the products statement alone has and which writes its line
    // type itself.
    QVariantList bindings{key.code, key.line, lineType(step)};
    if (step == Step::Products)
        bindings << key.code << key.line;
    QSqlQuery query(context.data.dbConn);
    if (!BoundQuery::exec(query, rowsStatement(context, step), bindings, kFunction))
        return rows;
    while (query.next()) {
        rows.append({query.value(0).toString(), RecordReading::number(query.value(1)) != 0,
                     RecordReading::number(query.value(2)), RecordReading::number(query.value(3))});
    }
    return rows;
}

PromoCandidate candidateOf(const Article &article, const PromotionRow &row)
{
    PromoCandidate candidate;
    candidate.article = article;
    candidate.fijo = row.fixed;
    candidate.preuLinPromo = row.price;
    candidate.CANTIDAD = row.quantity;
    return candidate;
}

bool cartHoldsArticle(SalesContext &context, const QString &article, Step step)
{
    return BoundQuery::hasRow(
        context.data.dbConn,
        QStringLiteral("SELECT 1 FROM LINVENTATEMP WHERE num_producto = ? AND linea_promocion = ?"),
        {article, lineType(step)}, kFunction);
}

} // namespace

QString lineType(Step step)
{
    return step == Step::Products ? QStringLiteral("O") : QStringLiteral("R");
}

Search search(SalesContext &context, const PromotionLineKey &key, Step step)
{
    Search result;
    QList<PromotionRow> fixed;
    QList<PromotionRow> free;
    for (const PromotionRow &row : promotionRows(context, key, step))
        (row.fixed ? fixed : free).append(row);
    // Counted before the catalogue is matched, so the number can exceed the free candidates
    // returned.
    result.freeRows = int(free.size());
    // Finds the first row naming the article; further rows of the same kind for that article give
    // no candidate.
    const auto naming = [](const QList<PromotionRow> &rows, const QString &code) {
        return std::find_if(rows.begin(), rows.end(), [&code](const PromotionRow &row) { return row.article == code; });
    };
    for (const Article &article : std::as_const(context.data.articles)) {
        if (const auto row = naming(fixed, article.codic_article); row != fixed.cend())
            result.candidates.append(candidateOf(article, *row));
        if (const auto row = naming(free, article.codic_article); row != free.cend())
            result.candidates.append(candidateOf(article, *row));
    }
    // The cart is asked by article and line type, so the fixed and the free candidate of one
    // article get the same mark.
    for (PromoCandidate &candidate : result.candidates)
        candidate.seleccionado = cartHoldsArticle(context, candidate.article.codic_article, step);
    // The stable partition keeps the catalogue's order within each part. With A free, B fixed and
    // C both, the list A, B, C fixed, C free becomes B, C fixed, A, C free.
    std::stable_partition(result.candidates.begin(), result.candidates.end(),
                          [](const PromoCandidate &candidate) { return candidate.fijo; });
    return result;
}

bool hasGiftRows(SalesContext &context, const PromotionLineKey &key)
{
    // The catalogue plays no part here: a gift row naming an article outside it still counts,
    // although search offers no candidate for it.
    return !promotionRows(context, key, Step::Gifts).isEmpty();
}

int multipleKind(SalesContext &context, const PromotionLineKey &key)
{
    return int(SalesDatabase::lookupNumber(context, QStringLiteral("MULTIPLO"), QStringLiteral("LINPROMOCIONES"),
                                           QStringLiteral("CODIGO = ? AND CODIGO_LINEA = ? AND TIPO_LINEA = 'O' "
                                                          "ORDER BY rowid LIMIT 1"),
                                           {key.code, key.line}));
}

QString title(SalesContext &context, const PromotionLineKey &key)
{
    return SalesDatabase::lookup(context, QStringLiteral("IFNULL(desc_ampliada, '')"), QStringLiteral("LINPROMOCIONES"),
                                 QStringLiteral("CODIGO = ? AND CODIGO_LINEA = ? ORDER BY rowid LIMIT 1"),
                                 {key.code, key.line})
        .toString();
}

double shownPrice(SalesContext &context, const PromoCandidate &candidate)
{
    const Article &article = candidate.article;
    if (candidate.preuLinPromo > 0)
        return candidate.preuLinPromo;
    // The article's own tariff is a price per base unit, so it is used only when the sales unit is
    // the same; the price of one bottle must not be shown for a box of 12.
    if (article.unidadmedidabase == article.unidadmedidaventa && article.tarifa1 > 0)
        return article.tarifa1;
    const double inUnit = SalesDatabase::lookupNumber(context, QStringLiteral("preu"), QStringLiteral("tarixprodu"),
                                                      QStringLiteral("codic_article = ? AND unidadmedida = ?"),
                                                      {article.codic_article, article.unidadmedida.text()});
    if (inUnit > 0)
        return inUnit;
    const double any = SalesDatabase::lookupNumber(context, QStringLiteral("preu"), QStringLiteral("tarixprodu"),
                                                   QStringLiteral("codic_article = ?"), {article.codic_article});
    return any > 0 ? any : 0;
}

} // namespace PromotionCandidates
