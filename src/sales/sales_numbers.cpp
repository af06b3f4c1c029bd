#include "sales/sales_numbers.h"

#include "app/value_conversions.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>

namespace SalesNumbers {
namespace {

// Room for any fixed-point double (at most 309 digits before the point) and the decimals.
using Buffer = std::array<char, 400>;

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

// "%.<decimals>f" of the value, as printf rounds it in the "C" locale: std::to_chars is
// specified as that printf, takes no locale (a Spanish one would write "2,50") and costs a
// fraction of it, which counts where every line of a large cart is priced again.
int printFixed(Buffer &buffer, double value, int decimals)
{
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value,
                                            std::chars_format::fixed, qBound(0, decimals, 20));
    return error == std::errc() ? int(end - buffer.data()) : 0;
}

// "%.14g" of the value.
int printSql(Buffer &buffer, double value)
{
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value, std::chars_format::general, 14);
    return error == std::errc() ? int(end - buffer.data()) : 0;
}

// Whether the shortest text that reads back as `value` has at most 14 significant digits: then
// its "%.14g" text is that text, and the value comes back unchanged from it.
bool fitsFourteenDigits(double value)
{
    Buffer buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value);
    if (error != std::errc())
        return false;
    int digits = 0;
    bool leading = true;
    for (const char *at = buffer.data(); at != end && *at != 'e'; ++at) {
        if (*at < '0' || *at > '9')
            continue;
        if (leading && *at == '0')
            continue;
        leading = false;
        ++digits;
    }
    return digits <= 14;
}

double readBack(const Buffer &buffer, int length)
{
    double value = 0;
    std::from_chars(buffer.data(), buffer.data() + length, value);
    return value;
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
    Buffer buffer{};
    const int length = printFixed(buffer, Values::numberOrZero(value), decimalsOf(kind, settings));
    return QString::fromLatin1(buffer.data(), length);
}

std::optional<QString> formatNumber(const QString &code, const QVariant &value, const CatalogueSettings &settings)
{
    const std::optional<Kind> kind = kindFromCode(code);
    if (!kind)
        return std::nullopt;
    return formatNumber(*kind, value, settings);
}

double roundedAmount(double value)
{
    Buffer buffer{};
    return readBack(buffer, printFixed(buffer, value, 2));
}

QString amountText(double value)
{
    Buffer buffer{};
    const int length = printFixed(buffer, value, 2);
    return QString::fromLatin1(buffer.data(), length);
}

QString sqlNumber(double value)
{
    Buffer buffer{};
    const int length = printSql(buffer, value);
    return QString::fromLatin1(buffer.data(), length);
}

double sqlNumberValue(double value)
{
    // Whole amounts and quantities (most of a line's values, zero above all) have few digits.
    const bool wholeOfFewDigits = std::abs(value) < 1e14 && value == std::trunc(value);
    if (wholeOfFewDigits || (std::isfinite(value) && fitsFourteenDigits(value)))
        return value;
    Buffer buffer{};
    return readBack(buffer, printSql(buffer, value));
}

} // namespace SalesNumbers
