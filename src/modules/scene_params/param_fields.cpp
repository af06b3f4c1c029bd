#include "modules/scene_params/param_fields.h"

namespace ParamFields {

namespace {

bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

QString text(const QVariantMap &params, const QString &key, const QString &fallback)
{
    const QVariant value = params.value(key);
    if (value.typeId() == QMetaType::QString || isNumeric(value))
        return value.toString();
    return fallback;
}

double number(const QVariantMap &params, const QString &key, double fallback)
{
    const QVariant value = params.value(key);
    if (isNumeric(value))
        return value.toDouble();
    bool ok = false;
    const double parsed = value.typeId() == QMetaType::QString ? value.toString().toDouble(&ok) : 0;
    return ok ? parsed : fallback;
}

int whole(const QVariantMap &params, const QString &key, int fallback)
{
    const QVariant value = params.value(key);
    bool ok = false;
    int parsed = 0;
    if (isNumeric(value))
        parsed = value.toInt(&ok);
    else if (value.typeId() == QMetaType::QString)
        parsed = value.toString().toInt(&ok);
    return ok ? parsed : fallback;
}

bool flag(const QVariantMap &params, const QString &key, bool fallback)
{
    const QVariant value = params.value(key);
    if (value.typeId() == QMetaType::Bool || isNumeric(value))
        return value.toBool();
    return fallback;
}

QVariantMap record(const QVariantMap &params, const QString &key)
{
    const QVariant value = params.value(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

} // namespace ParamFields
