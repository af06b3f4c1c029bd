#include "sales/discount_search.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/customer_switches.h"
#include "data/database_file.h"
#include "sales/coupon_coverage.h"
#include "sales/sales_database.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>

namespace {

// One tier of the discount search: its priority (the `m` column that orders the union), the
// rows it matches and the values it binds. A lower priority wins.
struct DiscountTier
{
    int priority;
    QString condition;
    QVariantList values;
};

// The customer-discount tiers shared by the search and its limit test; a tier is left out when
// the article or customer lacks the code it matches on. Tier 10 (any customer for the
// article) is searched for a discount but never read as a limit.
QList<DiscountTier> customerDiscountTiers(const DiscountRequest &request, const QString &customerGroup,
                                          bool withAnyCustomer)
{
    const QString &client = request.client;
    const QString &article = request.article;
    const QString noSubfamily = QStringLiteral("(codic_subfamilia IS NULL OR codic_subfamilia = '')");
    QList<DiscountTier> tiers;
    tiers.append({2, QStringLiteral("codic_client = ? AND codic_article = ?"), {client, article}});
    if (!request.subfamilia.isEmpty())
        tiers.append({3, QStringLiteral("codic_subfamilia = ? AND codic_client = ?"), {request.subfamilia, client}});
    if (!request.familia.isEmpty())
        tiers.append({4,
                      QStringLiteral("codic_familia = ? AND codic_client = ? AND ") + noSubfamily,
                      {request.familia, client}});
    if (!customerGroup.isEmpty()) {
        tiers.append({5,
                      QStringLiteral("grupo_descuento = 1 AND codic_client = ? AND codic_article = ?"),
                      {customerGroup, article}});
        if (!request.subfamilia.isEmpty())
            tiers.append({6,
                          QStringLiteral("grupo_descuento = 1 AND codic_client = ? AND codic_subfamilia = ?"),
                          {customerGroup, request.subfamilia}});
        if (!request.familia.isEmpty())
            tiers.append(
                {7,
                 QStringLiteral("grupo_descuento = 1 AND codic_client = ? AND codic_familia = ? AND ") + noSubfamily,
                 {customerGroup, request.familia}});
    }
    if (!request.grupart.isEmpty()) {
        tiers.append({8,
                      QStringLiteral("grupo_descuento = 1 AND codic_client = ? AND codic_article = ?"),
                      {client, request.grupart}});
        if (!customerGroup.isEmpty())
            tiers.append({9,
                          QStringLiteral("grupo_descuento = 1 AND codic_client = ? AND codic_article = ?"),
                          {customerGroup, request.grupart}});
    }
    if (withAnyCustomer)
        tiers.append({10, QStringLiteral("codic_client = '@' AND codic_article = ?"), {article}});
    tiers.append({11, QStringLiteral("codic_client = ? AND codic_article = '@'"), {client}});
    if (!customerGroup.isEmpty())
        tiers.append(
            {12, QStringLiteral("grupo_descuento = 1 AND codic_client = ? AND codic_article = '@'"), {customerGroup}});
    return tiers;
}

const QString kTariffDiscountRows =
    QStringLiteral("codic_tarifa = ? AND codic_article = ? AND dto IS NOT NULL AND dto <> 0");

// Runs the tiers joined by UNION ALL, ordered by m, through a committed reader, and hands the
// rows to `row` in order until it answers true.
void runCompound(SalesContext &context, const QStringList &selects, const QVariantList &values, const QString &function,
                 const std::function<bool(const QSqlQuery &)> &row)
{
    SalesDatabase::CommittedReader connection(context);
    if (!connection.isOpen())
        return;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    const QString sql = selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY m");
    if (!BoundQuery::exec(query, sql, values, function))
        return;
    while (query.next()) {
        if (row(query))
            return;
    }
}

DiscountAnswer searchDiscountTables(SalesContext &context, const DiscountRequest &request)
{
    QStringList selects{QStringLiteral("SELECT 1 AS m, dto AS descuento, 0 AS descuento2, 0 AS importe "
                                       "FROM tarixprodu WHERE ")
                        + kTariffDiscountRows};
    QVariantList values{request.tarifa, request.article};
    // An aggregate without GROUP BY gives one row per tier; its bare columns come from the row
    // that holds the greatest discount, and the discount is NULL when no row qualifies.
    for (const DiscountTier &tier : customerDiscountTiers(request, context.data.customer.grupo_descuento, true)) {
        selects.append(QStringLiteral("SELECT %1 AS m, MAX(descuento) AS descuento, descuento2, importe "
                                      "FROM descxclixpro WHERE cant_minima <= ? AND (%2)")
                           .arg(tier.priority)
                           .arg(tier.condition));
        values.append(request.cantidad);
        values.append(tier.values);
    }
    DiscountAnswer answer;
    runCompound(context, selects, values, QStringLiteral("PortaDto"), [&answer](const QSqlQuery &query) {
        if (query.value(1).isNull())
            return false;
        answer.dto = Values::numberOrZero(query.value(1));
        answer.dto2 = Values::numberOrZero(query.value(2));
        answer.importe = Values::numberOrZero(query.value(3));
        return true;
    });
    return answer;
}

} // namespace

DiscountAnswer findDiscount(SalesContext &context, const DiscountRequest &request, CouponFold fold)
{
    DiscountAnswer answer;
    const double own = SalesDatabase::lookupNumber(context, QStringLiteral("dto"), QStringLiteral("articles"),
                                                   QStringLiteral("codic_article = ?"), {request.article});
    // Only the folded mode puts the coupon percent into the line discount; the separate mode
    // leaves it to line insertion, so the cart lookup is spared there.
    const bool folded = fold == CouponFold::Included && context.app.settings.dtoCuponesEnPedido
        && shouldShowCoupons(context.app, context.data);
    const double coupon = folded ? appliedCouponPercentForArticle(context, request.article).value_or(0) : 0;
    if (coupon > 0) {
        if (context.app.settings.modoAplicarDtoCupones == QLatin1String("SUMARCASCADA"))
            answer.dto = 100 * (1 - (1 - own / 100) * (1 - coupon / 100));
        else
            answer.dto = own + coupon;
        return answer;
    }
    if (own != 0) {
        answer.dto = own;
        return answer;
    }
    return searchDiscountTables(context, request);
}

bool isDiscountAllowedByCustomerRows(SalesContext &context, const DiscountRequest &request, double discount)
{
    QStringList selects{QStringLiteral("SELECT 1 AS m, 0 AS dtomaximo FROM tarixprodu WHERE ") + kTariffDiscountRows};
    QVariantList values{request.tarifa, request.article};
    for (const DiscountTier &tier : customerDiscountTiers(request, context.data.customer.grupo_descuento, false)) {
        selects.append(QStringLiteral("SELECT %1 AS m, dtomaximo FROM descxclixpro WHERE %2")
                           .arg(tier.priority)
                           .arg(tier.condition));
        values.append(tier.values);
    }
    bool allowed = true;
    runCompound(context, selects, values, QStringLiteral("DesxCliMaxDto"), [&](const QSqlQuery &query) {
        // An empty limit allows nothing: comparing with NULL holds for no discount.
        allowed = !query.value(1).isNull() && discount <= Values::numberOrZero(query.value(1));
        return true;
    });
    return allowed;
}

bool isDiscountAllowed(SalesContext &context, const DiscountRequest &request, double discount)
{
    if (discount == 0)
        return true;
    if (!isDiscountAllowedByCustomerRows(context, request, discount))
        return false;
    const QString brand =
        Values::valueText(SalesDatabase::lookup(context, QStringLiteral("marca"), QStringLiteral("articles"),
                                                QStringLiteral("codic_article = ?"), {request.article}));
    struct Condition
    {
        int m;
        bool anyCustomer;
        const char *tipo;
        const QString *code; // null: any code
    };
    const Condition conditions[] = {
        {1, false, "2", &request.article}, {2, false, "4", &brand},          {3, false, "3", &request.familia},
        {4, false, "@", nullptr},          {5, true, "2", &request.article}, {6, true, "4", &brand},
        {7, true, "3", &request.familia},  {8, true, "@", nullptr},
    };
    QStringList selects;
    QVariantList values;
    for (const Condition &condition : conditions) {
        QString select = QStringLiteral("SELECT %1 AS m, IFNULL(maxdto, 0) AS maxdto FROM condicionesventa "
                                        "WHERE rtrim(codic_client) = ? AND tipo = ?")
                             .arg(condition.m);
        values.append(condition.anyCustomer ? QStringLiteral("@") : request.client);
        values.append(QString::fromLatin1(condition.tipo));
        if (condition.code) {
            select += QStringLiteral(" AND rtrim(codigo) = ?");
            values.append(*condition.code);
        }
        selects.append(select);
    }
    bool allowed = true;
    runCompound(context, selects, values, QStringLiteral("CondicionMaxDto"), [&](const QSqlQuery &query) {
        allowed = discount <= Values::numberOrZero(query.value(1));
        return true;
    });
    return allowed;
}
