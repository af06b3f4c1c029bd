#pragma once

// One INSERT statement of a script the app writes for the back office, read back by a test:
// its table and each column's value as written (texts with their quotes, numbers as digits).
//
//     SqlStatement line("INSERT INTO LINVENTA(num_producto,Cantidad) VALUES ('A1',2)");
//     line.table();                 // "LINVENTA"
//     line.value("num_producto");   // "'A1'"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class SqlStatement
{
public:
    explicit SqlStatement(const QString &statement)
    {
        static const QRegularExpression insert(
            QStringLiteral("^INSERT INTO\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*;?\\s*$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = insert.match(statement);
        if (!match.hasMatch()) {
            m_table = statement.section(u' ', 0, 2);
            return;
        }
        m_table = match.captured(1);
        const QStringList columns = match.captured(2).split(u',');
        const QStringList values = splitValues(match.captured(3));
        for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i)
            m_values.insert(columns.at(i).trimmed(), values.at(i));
        m_complete = columns.size() == values.size();
    }

    QString table() const { return m_table; }
    QString value(const QString &column) const { return m_values.value(column, QStringLiteral("<none>")); }
    QStringList columns() const { return m_values.keys(); }
    // Whether as many values as columns were found.
    bool isComplete() const { return m_complete; }

private:
    // The values at their top-level commas: a comma inside a quoted text (apostrophes doubled
    // within it) or inside a function's parentheses does not split.
    static QStringList splitValues(const QString &list)
    {
        QStringList values;
        QString current;
        bool quoted = false;
        int depth = 0;
        for (const QChar c : list) {
            if (c == u'\'')
                quoted = !quoted;
            else if (!quoted && c == u'(')
                ++depth;
            else if (!quoted && c == u')')
                --depth;
            if (!quoted && depth == 0 && c == u',') {
                values << current.trimmed();
                current.clear();
                continue;
            }
            current += c;
        }
        values << current.trimmed();
        return values;
    }

    QString m_table;
    QMap<QString, QString> m_values;
    bool m_complete = false;
};
