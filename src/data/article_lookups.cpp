/*
 * Answers questions about one article through bound queries. The quantity lookup narrows step by
 * step, from the edition's mode to the article's row and its unit, and falls back to 1 at each
 * step that does not hold.
 */
#include "data/article_lookups.h"

#include "data/bound_query.h"
#include "data/record_reading.h"

#include <QSqlQuery>

namespace ArticleLookups {

double defaultQuantityInUnit(QSqlDatabase &db, const EditionSettings &settings, const QString &article,
                             const QString &unit)
{
    const QString &mode = settings.tipoSolomultiplo;
    const bool automatic = mode == QLatin1String("AUTO");
    // Any other mode returns before the database is touched.
    if (!automatic && mode != QLatin1String("OBLIGATORIO"))
        return 1;
    QSqlQuery query(db);
    if (!BoundQuery::exec(
            query,
            QStringLiteral("SELECT solomultiplo, unidadmedida, cant_defecto FROM articles WHERE codic_article = ?"),
            {article}, QStringLiteral("getCantDefectoArticleUM")))
        return 1;
    // As a one-value lookup does, the last matching row decides.
    QVariant multiples, baseUnit, quantity;
    while (query.next()) {
        multiples = query.value(0);
        baseUnit = query.value(1);
        quantity = query.value(2);
    }
    // Only AUTO consults the article's own solomultiplo; OBLIGATORIO ignores it.
    if (automatic && !RecordReading::flag(multiples))
        return 1;
    // The stored quantity counts for the base unit alone: with cant_defecto 6, any other unit
    // still gives 1.
    if (RecordReading::text(baseUnit) != unit)
        return 1;
    const double step = RecordReading::number(quantity);
    // A stored 0 becomes 1, so the result is never 0.
    return step == 0 ? 1 : step;
}

bool hasVariantRows(QSqlDatabase &db, const QString &article)
{
    return BoundQuery::hasRow(db, QStringLiteral("SELECT 1 FROM VARIANTES_PRODUCTO WHERE CODIGO=? LIMIT 1"), {article},
                              QStringLiteral("hasVariantRows"));
}

} // namespace ArticleLookups
