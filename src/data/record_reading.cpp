/*
 * Converts single column values to typed fields through the Values helpers and finds result
 * columns by name, for RowFiller and the readers.
 */
#include "data/record_reading.h"

#include "app/value_conversions.h"

#include <cmath>

namespace RecordReading {

QString text(const QVariant &value)
{
    return Values::valueText(value);
}

double number(const QVariant &value)
{
    return Values::numberOrZero(value);
}

qint64 integer(const QVariant &value)
{
    if (Values::isMissing(value))
        return 0;
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    default:
        break;
    }
    // Text is tried as an integer before going through double, which cannot hold every integer
    // above 2^53: "9007199254740993" stays exact. A double of 2.6 fails this parse and is rounded
    // to 3 below; infinities and NaN become 0, as llround has no defined result for them.
    bool whole = false;
    const qint64 exact = value.toString().trimmed().toLongLong(&whole);
    if (whole)
        return exact;
    const double approximate = Values::numberOrZero(value);
    return std::isfinite(approximate) ? std::llround(approximate) : 0;
}

bool flag(const QVariant &value)
{
    return Values::isTrue(value);
}

int indexOf(const QSqlRecord &record, const QString &column)
{
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace RecordReading
