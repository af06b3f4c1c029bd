#include "sales/sales_numbers.h"

#include "app/value_conversions.h"

#include <array>
#include <cstdio>

namespace SalesNumbers {
namespace {

int decimalsOf(Kind kind, const CatalogueSettings &settings)
{
    switch (kind) {
    case Kind::Total:
        return 2;
    case Kind::Quantity:
        return settings.decCantitats;
    case Kind::Price:
        return settings.decPreus;
    case Kind::Discount:
        return settings.decDtos;
    case Kind::Whole:
        return 0;
    }
    return 2;
}

QString fixedPoint(double value, int decimals)
{
    // A fixed-point text of a double never exceeds 309 digits before the point; the decimals
    // settings are small, but a bad one must not overflow anything.
    decimals = qBound(0, decimals, 20);
    std::array<char, 400> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return QString::fromLatin1(buffer.data());
}

} // namespace

std::optional<Kind> kindFromCode(const QString &code)
{
    if (code == QLatin1String("T"))
        return Kind::Total;
    if (code == QLatin1String("C"))
        return Kind::Quantity;
    if (code == QLatin1String("P"))
        return Kind::Price;
    if (code == QLatin1String("D"))
        return Kind::Discount;
    if (code == QLatin1String("0"))
        return Kind::Whole;
    return std::nullopt;
}

QString formatNumber(Kind kind, const QVariant &value, const CatalogueSettings &settings)
{
    return fixedPoint(Values::numberOrZero(value), decimalsOf(kind, settings));
}

std::optional<QString> formatNumber(const QString &code, const QVariant &value,
                                    const CatalogueSettings &settings)
{
    const std::optional<Kind> kind = kindFromCode(code);
    if (!kind)
        return std::nullopt;
    return formatNumber(*kind, value, settings);
}

double roundedAmount(double value)
{
    return fixedPoint(value, 2).toDouble();
}

QString sqlNumber(double value)
{
    return Values::valueText(QVariant(value));
}

double sqlNumberValue(double value)
{
    return sqlNumber(value).toDouble();
}

} // namespace SalesNumbers
