#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// One result row kept whole, for rows whose columns the back office may add to at will (the
// configuration row). Columns are looked up without regard to letter case, as SQL names are;
// a column the row lacks reads as NULL. The readers apply the conversion rules on read:
// text (NULL gives ""), number (NULL and "" give 0) and the flag rule.
class RowRecord
{
public:
    RowRecord() = default;
    explicit RowRecord(const QSqlRecord &record);

    bool isEmpty() const { return m_names.isEmpty(); }
    const QList<QString> &columnNames() const { return m_names; }

    bool contains(const QString &column) const;
    QVariant value(const QString &column) const; // invalid (NULL) when missing
    bool isNull(const QString &column) const;
    QString text(const QString &column) const;
    double number(const QString &column) const;
    bool flag(const QString &column) const;

private:
    qsizetype indexOf(const QString &column) const;

    QList<QString> m_names;
    QList<QVariant> m_values;
};
