#pragma once

#include <QString>
#include <QtGlobal>

#include <span>
#include <variant>

// Wide records that mirror one table row (the customer, a cart line) list their columns once,
// as an X-macro of kinds: TEXT (QString), NUMBER (double), INTEGER (qint64, so 14-digit order
// numbers stay exact) and FLAG (bool, by the flag rule). The same list declares the struct's
// members, named exactly as the columns they mirror, and the column table a reader fills the
// struct from, so the struct and its SQL can never drift apart.
#define PELLAMO_FIELD_TEXT(name) QString name;
#define PELLAMO_FIELD_NUMBER(name) double name = 0;
#define PELLAMO_FIELD_INTEGER(name) qint64 name = 0;
#define PELLAMO_FIELD_FLAG(name) bool name = false;

template<typename Record>
struct RecordColumn
{
    using Field = std::variant<QString Record::*, double Record::*, qint64 Record::*, bool Record::*>;
    const char *name; // the column, exactly as the table spells it
    Field field;
};

#define PELLAMO_COLUMN_ENTRY(name) {#name, &RecordType::name},
