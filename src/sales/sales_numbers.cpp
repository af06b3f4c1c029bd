#include "sales/sales_numbers.h"

#include "app/value_conversions.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>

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

// The C library formats in the process's numeric locale, which a Qt application takes from the
// system ("2,50" in a Spanish one): put the point back, whatever the locale's mark is.
int withDecimalPoint(Buffer &buffer, int length)
{
    const char *mark = std::localeconv()->decimal_point;
    const size_t markLength = mark ? std::strlen(mark) : 0;
    if (markLength == 0 || (markLength == 1 && mark[0] == '.'))
        return length;
    char *found = std::strstr(buffer.data(), mark);
    if (!found)
        return length;
    *found = '.';
    std::memmove(found + 1, found + markLength, std::strlen(found + markLength) + 1);
    return length - int(markLength) + 1;
}

// "%.<decimals>f" of the value, as printf rounds it.
int printFixed(Buffer &buffer, double value, int decimals)
{
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", qBound(0, decimals, 20), value);
    return withDecimalPoint(buffer, qBound(0, length, int(buffer.size()) - 1));
}

// "%.14g" of the value.
int printSql(Buffer &buffer, double value)
{
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.14g", value);
    return withDecimalPoint(buffer, qBound(0, length, int(buffer.size()) - 1));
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
    Buffer buffer{};
    return readBack(buffer, printSql(buffer, value));
}

} // namespace SalesNumbers
