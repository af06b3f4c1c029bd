#include "sync/tariff_copy.h"

#include "data/db/sql_catalog.h"

namespace TariffCopy {
namespace {

QString packageColumn(const QStringList &packageColumns, const char *name)
{
    for (const QString &column : packageColumns)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return SqlCatalog::quoted(column);
    return QString();
}

} // namespace

QString statement(const QString &target, const QStringList &localColumns, const QString &source,
                  const QStringList &packageColumns)
{
    const QString tariff = packageColumn(packageColumns, "codic_tarifa");
    const QString article = packageColumn(packageColumns, "codic_article");
    const QString minimum = packageColumn(packageColumns, "cant_minima");
    if (localColumns.size() != packageColumns.size() || tariff.isEmpty() || article.isEmpty() || minimum.isEmpty())
        return QString();
    QStringList names;
    QStringList values;
    for (const QString &local : localColumns) {
        const QString column = packageColumn(packageColumns, qPrintable(local));
        if (column.isEmpty())
            return QString();
        names.append(SqlCatalog::quoted(local));
        values.append(column == minimum
                          ? QStringLiteral("CASE WHEN CAST(%1 AS REAL) > 0 THEN %1 + 0.001 ELSE %1 END").arg(minimum)
                          : column);
    }
    // IS NOT 1 keeps the rows whose test is NULL, as a DELETE with it would. A T5 row gives way
    // to the article's other kept rows; its T1 rows are never among them (the T5 row itself
    // leaves them out), so only the tariffs other than T1 and T5 count.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE (%5 = 'T1' AND %6 IN "
                          "(SELECT %6 FROM %4 WHERE %5 <> 'T1')) IS NOT 1 AND (%5 = 'T5' AND %6 IN "
                          "(SELECT %6 FROM %4 WHERE %5 NOT IN ('T1', 'T5'))) IS NOT 1")
        .arg(target, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), source, tariff, article);
}

QString salesUnitPrices()
{
    return QStringLiteral(
        "INSERT INTO TARIXPRODU (codic_tarifa, codic_article, unidadmedida, preu) "
        "SELECT '', a.codic_article, a.unidadmedidaventa, a.tarifa1 * u.cantidad "
        "FROM articles a JOIN unidadmedida_producto u "
        "ON u.codic_article = a.codic_article AND u.unidadmedida = a.unidadmedidaventa "
        "WHERE IFNULL(a.unidadmedidaventa, '') <> '' AND a.unidadmedidaventa <> IFNULL(a.unidadmedida, '') "
        "AND NOT EXISTS (SELECT 1 FROM TARIXPRODU t WHERE t.codic_article = a.codic_article)");
}

} // namespace TariffCopy
