#include "sync/registration_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

bool RegistrationField::isSelectable() const
{
    return type == QLatin1String("selectable") || type == QLatin1String("selectable_group");
}

namespace RegistrationFields {

namespace {

// The description's flags come from hand-written files: anything but absent, false, 0, ""
// "false" and "0" counts as set.
bool isTrueLike(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return false;
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString text = value.toString();
        return !text.isEmpty() && text != QLatin1String("false") && text != QLatin1String("0");
    }
    default:
        return true;
    }
}

QString textOf(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}

RegistrationField fieldFrom(const QJsonObject &object, int position)
{
    RegistrationField field;
    field.id = textOf(object.value(QStringLiteral("id")));
    field.type = textOf(object.value(QStringLiteral("type")));
    field.rowId = field.id.isEmpty() ? field.type + QLatin1Char('_') + QString::number(position) : field.id;
    field.text = textOf(object.value(QStringLiteral("text")));
    for (const QJsonValue &value : object.value(QStringLiteral("values")).toArray())
        field.values.append(textOf(value));
    const QJsonValue visible = object.value(QStringLiteral("visible"));
    field.visible = visible.isUndefined() || visible == QJsonValue(true);
    const QJsonValue required = object.value(QStringLiteral("required"));
    field.markedRequired = required == QJsonValue(true);
    field.required = isTrueLike(required);
    field.insertable = isTrueLike(object.value(QStringLiteral("insertable")));
    return field;
}

} // namespace

QList<RegistrationField> fromDescription(const QString &json)
{
    const QJsonArray list = QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("fields")).toArray();
    QList<RegistrationField> fields;
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list.at(index).isObject())
            fields.append(fieldFrom(list.at(index).toObject(), int(index) + 1));
    }
    return fields;
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return plain.match(name).hasMatch();
}

} // namespace RegistrationFields
