/*
 * Reads single fields out of a params map. Each reader looks at the kind of the stored value
 * before converting it, because QVariant's own conversions would quietly turn unsuitable values
 * into 0, false or an empty text. A missing key yields an invalid QVariant, which ends at the
 * fallback just as a value of the wrong kind does.
 */
#include "modules/scene_params/param_fields.h"

#include "app/value_conversions.h"

#include <limits>

namespace ParamFields {

QString text(const QVariantMap &params, const QString &key, const QString &fallback)
{
    const QVariant value = params.value(key);
    if (value.typeId() == QMetaType::QString || Values::isNumber(value))
        return value.toString();
    return fallback;
}

std::optional<QString> optionalText(const QVariantMap &params, const QString &key)
{
    if (!params.contains(key))
        return std::nullopt;
    // Only a missing key gives none; a present value of the wrong kind gives an empty text.
    return text(params, key);
}

double number(const QVariantMap &params, const QString &key, double fallback)
{
    const QVariant value = params.value(key);
    if (Values::isNumber(value))
        return value.toDouble();
    bool ok = false;
    const double parsed = value.typeId() == QMetaType::QString ? value.toString().toDouble(&ok) : 0;
    return ok ? parsed : fallback;
}

int whole(const QVariantMap &params, const QString &key, int fallback)
{
    const QVariant value = params.value(key);
    // `ok` turns true only on a successful conversion, which tells a real 0 from a failure: "0"
    // gives 0, while "abc" and "2.5" give the fallback.
    bool ok = false;
    int parsed = 0;
    if (Values::isNumber(value))
        parsed = value.toInt(&ok);
    else if (value.typeId() == QMetaType::QString)
        parsed = value.toString().toInt(&ok);
    return ok ? parsed : fallback;
}

std::optional<int> optionalWhole(const QVariantMap &params, const QString &key)
{
    // The lowest int is reserved as the mark for "no number", so 0 and ordinary negative values
    // still come through as present.
    constexpr int missing = std::numeric_limits<int>::min();
    const int value = whole(params, key, missing);
    return value == missing ? std::nullopt : std::optional<int>(value);
}

qint64 wholeLong(const QVariantMap &params, const QString &key, qint64 fallback)
{
    const QVariant value = params.value(key);
    bool ok = false;
    qint64 parsed = 0;
    // A 14-digit number such as 20240000012345 is far beyond the int maximum of 2147483647, so
    // toInt() would fail on it.
    if (Values::isNumber(value))
        parsed = value.toLongLong(&ok);
    else if (value.typeId() == QMetaType::QString)
        parsed = value.toString().toLongLong(&ok);
    return ok ? parsed : fallback;
}

bool flag(const QVariantMap &params, const QString &key, bool fallback)
{
    const QVariant value = params.value(key);
    // Texts are left to the fallback, as QVariant would read nearly any non-empty text, even "no",
    // as true.
    if (value.typeId() == QMetaType::Bool || Values::isNumber(value))
        return value.toBool();
    return fallback;
}

QVariantMap record(const QVariantMap &params, const QString &key)
{
    const QVariant value = params.value(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

} // namespace ParamFields
