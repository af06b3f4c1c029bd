/*
 * Copies a QSqlRecord into two parallel lists in which one index stands for one column. The typed
 * readers go through value(), which searches the names in order, and leave the conversion to
 * Values.
 */
#include "data/row_record.h"

#include "app/value_conversions.h"

#include <QSqlField>

RowRecord::RowRecord(const QSqlRecord &record)
{
    m_names.reserve(record.count());
    m_values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        m_names.append(record.fieldName(i));
        // A NULL column stays an invalid value, whatever type the driver gave it.
        m_values.append(record.isNull(i) ? QVariant() : record.value(i));
    }
}

qsizetype RowRecord::indexOf(const QString &column) const
{
    // With duplicate names, as a join can give, the first column wins.
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool RowRecord::contains(const QString &column) const
{
    return indexOf(column) >= 0;
}

QVariant RowRecord::value(const QString &column) const
{
    const qsizetype index = indexOf(column);
    return index < 0 ? QVariant() : m_values.at(index);
}

// A column the row lacks also counts as null here; contains() tells the two cases apart.
bool RowRecord::isNull(const QString &column) const
{
    return Values::isMissing(value(column));
}

QString RowRecord::text(const QString &column) const
{
    return Values::valueText(value(column));
}

double RowRecord::number(const QString &column) const
{
    return Values::numberOrZero(value(column));
}

bool RowRecord::flag(const QString &column) const
{
    return Values::isTrue(value(column));
}
