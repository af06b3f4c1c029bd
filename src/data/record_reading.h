#pragma once

#include "data/record_fields.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

// Filling typed records from result rows. A statement's result columns are matched to the
// record's columns by name once (without regard to letter case, as SQL names are), then each
// row is copied by position: a reader of twenty thousand rows looks no name up per row.
namespace RecordReading {

// Conversions of one column value: NULL gives "" or 0; numbers stored as text are read as
// numbers; flags follow the flag rule.
QString text(const QVariant &value);
double number(const QVariant &value);
qint64 integer(const QVariant &value); // exact for 64-bit integers, rounded from other numbers
bool flag(const QVariant &value);

// The position of `column` among a result's columns, or -1.
int indexOf(const QSqlRecord &record, const QString &column);

template<typename Record>
class RowFiller
{
public:
    RowFiller(const QSqlRecord &result, std::span<const RecordColumn<Record>> columns)
    {
        for (const RecordColumn<Record> &column : columns) {
            const int index = indexOf(result, QString::fromLatin1(column.name));
            if (index >= 0)
                m_plan.push_back({index, &column});
        }
    }

    // Copies the current row of `query` into `record`; columns the result lacks keep their value.
    void fill(Record &record, const QSqlQuery &query) const
    {
        for (const Step &step : m_plan) {
            const QVariant value = query.value(step.index);
            std::visit([&](auto member) { assign(record.*member, value); }, step.column->field);
        }
    }

private:
    struct Step
    {
        int index;
        const RecordColumn<Record> *column;
    };
    static void assign(QString &target, const QVariant &value) { target = text(value); }
    static void assign(double &target, const QVariant &value) { target = number(value); }
    static void assign(qint64 &target, const QVariant &value) { target = integer(value); }
    static void assign(bool &target, const QVariant &value) { target = flag(value); }

    std::vector<Step> m_plan;
};

} // namespace RecordReading
