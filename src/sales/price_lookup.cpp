#include "sales/price_lookup.h"

#include "app/date_text.h"
#include "app/log.h"
#include "app/value_conversions.h"
#include "data/article_lookups.h"
#include "data/bound_query.h"
#include "data/database_file.h"
#include "data/readers_units.h"
#include "data/shared_connection.h"
#include "sales/sales_database.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

const QString kArticles = QStringLiteral("articles");
const QString kByArticle = QStringLiteral("codic_article = ?");

struct PriceRow
{
    QVariant preu;
    QString tarifa;
    bool preufixe = false;
};

std::optional<PriceRow> latestPriceRow(SalesContext &context, const QString &article, const QString &unit,
                                       double quantity)
{
    QString unitCondition;
    QVariantList values{DateText::databaseDate(context.today()), article};
    if (unit == QLatin1String("%")) {
        unitCondition = QStringLiteral("1 = 1");
    } else if (!unit.isEmpty()) {
        unitCondition = QStringLiteral("IFNULL(unidadmedida, '') = ?");
        values.append(unit);
    } else {
        unitCondition = QStringLiteral("(unidadmedida IS NULL OR unidadmedida = '')");
    }
    // A price from a minimum quantity is no price for fewer: one bottle never costs what it
    // costs by the dozen, and of the rows ending together the step the quantity reached wins.
    values.append(quantity);
    // The end date is eight digits, year, month, day; compared as text with today's eight
    // digits, a later day sorts after today.
    const QString sql = QStringLiteral("SELECT preu, codic_tarifa, IFNULL(preufixe, 0), unidadmedida FROM tarixprodu "
                                       "WHERE (fechafinal IS NULL OR fechafinal = '' OR substr(fechafinal, 1, 8) > ?) "
                                       "AND rtrim(codic_article) = ? AND %1 AND (dto IS NULL OR dto = 0) "
                                       "AND IFNULL(cant_minima, 0) <= ? "
                                       "ORDER BY fechafinal DESC, IFNULL(cant_minima, 0) DESC LIMIT 1")
                            .arg(unitCondition);

    SalesDatabase::CommittedReader connection(context);
    if (!connection.isOpen())
        return std::nullopt;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!BoundQuery::exec(query, sql, values, QStringLiteral("PVP")) || !query.next())
        return std::nullopt;
    return PriceRow{query.value(0), Values::valueText(query.value(1)), Values::isTrue(query.value(2))};
}

bool namesOneUnit(const QString &unit)
{
    return !unit.isEmpty() && unit != QLatin1String("%");
}

} // namespace

double contentInBaseUnits(SalesContext &context, const QString &article, const QString &unit)
{
    if (unit.isEmpty())
        return 1;
    const double content = UnitReaders::unitContent(context.app, context.data, article, unit);
    return std::isfinite(content) && content > 0 ? content : 1;
}

PriceAnswer tariffPrice(SalesContext &context, const PriceRequest &request)
{
    checkDbConn(context.app, context.data, QStringLiteral("PVP"));
    PriceAnswer answer;
    std::optional<PriceRow> row = latestPriceRow(context, request.article, request.unidadmedida, request.cantidad);
    // A unit without a price of its own is priced as that many base units, as the merge derives
    // the sales unit's rows: a box of 12 never costs what one bottle costs.
    double units = 1;
    if (!row && namesOneUnit(request.unidadmedida)) {
        // The base unit's step is reached by as many base units as the quantity holds.
        units = contentInBaseUnits(context, request.article, request.unidadmedida);
        row = latestPriceRow(context, request.article, QString(), request.cantidad * units);
    }
    if (!row) {
        answer.preu = units
            * SalesDatabase::lookupNumber(context, QStringLiteral("tarifa1"), kArticles, kByArticle, {request.article});
        return answer;
    }
    answer.tarifa = row->tarifa;
    answer.preufixe = row->preufixe;
    if (Values::isMissing(row->preu) || Values::isEmptyText(row->preu))
        return answer;
    double price = Values::numberOrZero(row->preu);
    // Only a positive tax percentage is a tax: a negative one of -100 would divide by 0.
    if (request.iva > 0
        && SalesDatabase::lookupFlag(context, QStringLiteral("preu_iva"), QStringLiteral("tarifes"),
                                     QStringLiteral("codic_tarifa = ?"), {row->tarifa})) {
        price = price / (1 + request.iva / 100);
    }
    answer.preu = price * units;
    return answer;
}

double defaultQuantityForUnit(SalesContext &context, const QString &article, const QString &unit)
{
    if (!checkDbConn(context.app, context.data, QStringLiteral("getCantDefectoArticleUM")))
        return 1;
    return ArticleLookups::defaultQuantityInUnit(context.data.dbConn, context.app.settings, article, unit);
}
