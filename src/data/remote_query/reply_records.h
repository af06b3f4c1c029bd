#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The record form of an online query's reply line: records separated by "@@"; inside a
// record, fields "name#value" separated by ";".
//
//     "codigo#C1;numeroUsos#3;countUsosGlobal#7@@codigo#C2;..."
//
// A field is found by its exact name at the start of the record or right after a ";"; its
// value runs to the next ";". A field the reply writes last without a ";" after it, whose
// value may itself hold ";", is read with FieldEnd::EndOfRecord: its value runs to the end of
// the record.
namespace ReplyRecords {

// The records of a line, empty ones included ("" has none; "a@@" has "a" and "").
QStringList records(const QString &line);

enum class FieldEnd { NextSeparator, EndOfRecord };
// The value of the first field of that name, std::nullopt when the record has none.
std::optional<QString> field(const QString &record, const QString &name, FieldEnd end = FieldEnd::NextSeparator);
// The value as a number (a decimal comma or point): 0 when the field is missing, empty or
// not a number.
double numberField(const QString &record, const QString &name, FieldEnd end = FieldEnd::NextSeparator);

// The fields in their order as (name, value) pairs; a piece without "#" is a name with an
// empty value. For replies whose field names are not known in advance (server-defined queries).
struct Field
{
    QString name;
    QString value;
    friend bool operator==(const Field &, const Field &) = default;
};
QList<Field> fields(const QString &record);

// A number written with a decimal comma or point ("12,5" -> 12.5); 0 when it is not one.
double readNumber(const QString &text);

} // namespace ReplyRecords
