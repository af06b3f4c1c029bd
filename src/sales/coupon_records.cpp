/*
 * Finds the applied coupon and translates objective and reward codes into detail kinds, columns
 * and line roles. appliedRecord chains the lookups, and each passes "nothing found" on: an empty
 * code gives no position, and no position gives a null record. The translations answer an unknown
 * code with "" or no value, which callers have to test for.
 */
#include "sales/coupon_records.h"

#include "app/log.h"
#include "app/value_conversions.h"
#include "sales/sales_database.h"

namespace CouponRecords {

std::optional<qsizetype> indexByCode(const DataState &data, const QString &code)
{
    // appliedCode gives "" when no coupon is applied; without this test, a coupon with an empty
    // Codigo would then be taken as the applied one.
    if (code.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < data.coupons.size(); ++i) {
        // Null entries are skipped but still hold their place, so a match at list index 2 gives
        // position 3.
        if (data.coupons.at(i) && data.coupons.at(i)->Codigo == code)
            return i + 1;
    }
    return std::nullopt;
}

CouponPtr atIndex(const DataState &data, std::optional<qsizetype> position)
{
    // With three coupons, positions 1 to 3 are valid and 3 reads index 2. The test must come
    // first, as QList::at requires an index within the list.
    if (!position || *position < 1 || *position > data.coupons.size())
        return nullptr;
    return data.coupons.at(*position - 1);
}

QString appliedCode(const SalesContext &context)
{
    // The ordering travels inside the condition text; it makes the row with the lowest rowid win
    // if several have es_cupon 1.
    return Values::valueText(SalesDatabase::lookup(context, QStringLiteral("codigo_cupon"),
                                                   QStringLiteral("LINVENTATEMP"),
                                                   QStringLiteral("es_cupon = 1 ORDER BY rowid LIMIT 1"), {}));
}

CouponPtr appliedRecord(const SalesContext &context)
{
    return atIndex(context.data, indexByCode(context.data, appliedCode(context)));
}

void logCartLines(const SalesContext &context)
{
    // Leaves before any text is built when debug output is off.
    if (!AppLog::isDebugOutputEnabled())
        return;
    for (const CartLine &line : context.data.cartLines) {
        AppLog::debugPrint(QStringLiteral("cuponLib"), QStringLiteral("LogdbLineas"),
                           QStringLiteral("%1 %2 %3").arg(line.linea_cupon).arg(line.Cantidad).arg(line.num_producto));
    }
}

std::optional<QString> matchedColumn(const QString &detailKind)
{
    if (detailKind == QLatin1String("OP") || detailKind == QLatin1String("RDP"))
        return QStringLiteral("num_producto");
    if (detailKind == QLatin1String("OF") || detailKind == QLatin1String("RDF"))
        return QStringLiteral("Familia");
    if (detailKind == QLatin1String("OPR") || detailKind == QLatin1String("RDPR"))
        return QStringLiteral("cod_proveidor");
    return std::nullopt;
}

QString objectiveDetailKind(const QString &tipoObjetivo)
{
    if (tipoObjetivo == QLatin1String("1-2"))
        return QStringLiteral("OP");
    if (tipoObjetivo == QLatin1String("1-3"))
        return QStringLiteral("OF");
    if (tipoObjetivo == QLatin1String("1-4"))
        return QStringLiteral("OPR");
    return {};
}

QString rewardDetailKind(const QString &tipoRegalo)
{
    if (tipoRegalo == QLatin1String("3"))
        return QStringLiteral("RDP");
    if (tipoRegalo == QLatin1String("4"))
        return QStringLiteral("RDF");
    if (tipoRegalo == QLatin1String("7"))
        return QStringLiteral("RDPR");
    return {};
}

// "RDT_TPC" is a role only: it has no matchedColumn(), so it must not be passed on as a detail
// kind to matchesDetailCondition.
QString percentRole(const QString &tipoRegalo)
{
    if (tipoRegalo == QLatin1String("2"))
        return QStringLiteral("RDT_TPC");
    return rewardDetailKind(tipoRegalo);
}

QString matchesDetailCondition(const QString &couponCode, const QString &detailKind, QVariantList &bindings)
{
    // Placeholders that stand earlier in the caller's statement must already be in `bindings`, and
    // later ones are appended afterwards.
    bindings << couponCode << detailKind;
    // The subquery refers to the outer row by the table's full name, so the statement around it
    // must use LINVENTATEMP without an alias.
    return QStringLiteral("EXISTS (SELECT 1 FROM CUPONES_DETALLE d WHERE d.CodigoCupon = ? AND d.Tipo = ? "
                          "AND d.Codigo = LINVENTATEMP.%1)")
        .arg(matchedColumn(detailKind).value_or(QStringLiteral("num_producto")));
}

} // namespace CouponRecords
