#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One extra field of the registration form, as the edition's "cliente.json" describes it in
// its list "fields".
struct RegistrationField
{
    QString id;    // empty when the description names none: the field then keeps no value
    QString rowId; // the id, or type "_" position (from 1) for a field without one
    QString type;  // text, email, phone, nif, selectable, selectable_group, blanc; others: text
    QString text;  // the label, named in the alerts; the caption of a "blanc" row
    QStringList values;
    bool visible = true;
    bool markedRequired = false; // `required` is the boolean true: " (*)" and the accent colour
    bool required = false;       // `required` is true-like: checked when sending
    bool insertable = false;
    QString value;

    bool isCaption() const { return type == QLatin1String("blanc"); }
    bool isSelectable() const;
    bool keepsValue() const { return !id.isEmpty() && !isCaption(); }
};

namespace RegistrationFields {

// The fields of a form description, in its order. A description that is not a JSON object
// with a list "fields", or an element that is not an object, gives no field for it.
QList<RegistrationField> fromDescription(const QString &json);

// A name the back office's `clients` table can take as a column: a letter or "_", then
// letters, digits and "_", at most 64 of them. A field id that is not one never becomes a
// column of the uploaded statement.
bool isPlainIdentifier(const QString &name);

} // namespace RegistrationFields
