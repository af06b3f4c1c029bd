#pragma once

#include <QSqlDatabase>
#include <QString>

// One savepoint around a run of schema statements, released at the end of the scope. A
// savepoint (rather than BEGIN) also nests inside a transaction the caller may have open.
// A statement that fails inside it is undone alone; the others keep their effect.
class SchemaTransaction
{
public:
    SchemaTransaction(QSqlDatabase &db, const QString &module, const QString &function);
    ~SchemaTransaction();
    SchemaTransaction(const SchemaTransaction &) = delete;
    SchemaTransaction &operator=(const SchemaTransaction &) = delete;

private:
    QSqlDatabase &m_db;
    QString m_module;
    QString m_function;
    bool m_open = false;
};
