/*
 * Builds a condition for the caller's WHERE clause: one fixed line asking for 5 with 3 in stock
 * rules its promotion out.
 */
#include "data/promotion_conditions.h"

namespace PromotionConditions {

QString fixedLinesInStock(const QString &header)
{
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM LINPROMOCIONES fx JOIN ARTICLES fa ON fa.codic_article = "
                          "fx.CODIC_ARTICLE "
                          "WHERE fx.CODIGO = %1.CODIGO AND fx.FIJO = 1 AND IFNULL(fa.EXISTENCIAS, 0) < fx.CANTIDAD)")
        .arg(header);
}

} // namespace PromotionConditions
