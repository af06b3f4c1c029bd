#pragma once

#include "data/database_file.h"
#include "sales/sales_context.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The engine's own access to the local database, beside the shared helpers of the data layer
// (checkDbConn, BoundQuery). Every value that comes from the data (article codes, units,
// tariff codes, customer codes) is bound; only the engine's own SQL text is composed.
namespace SalesDatabase {

// A connection that reads what is committed on the database file, for one read: the shared
// connection itself while it is open on that file with no transaction of its own (it then sees
// exactly what a fresh connection would, without the cost of opening one and reading the
// schema on every read), or else a connection of its own.
class CommittedReader
{
public:
    explicit CommittedReader(const SalesContext &context);
    CommittedReader(const CommittedReader &) = delete;
    CommittedReader &operator=(const CommittedReader &) = delete;

    bool isOpen() const { return m_database.isOpen(); }
    QSqlDatabase &database() { return m_database; }

private:
    std::optional<DatabaseFile::ScopedConnection> m_own;
    QSqlDatabase m_database;
};

// Dlookup: one value read through a CommittedReader (it sees what the shared connection has
// committed). The statement is "Select
// <expression>[ from <table>][ where <condition>]" with `bindings` for its placeholders. The
// value is the first column of the last row, whatever its name; no row, NULL, a rejected
// statement or a file that will not open give none.
enum class As { Value, Number, Flag };
// Value: the value as the database returns it, "" for none. Number: "" and text that is not a
// number give 0. Flag: "", "0" and the number 0 give false, anything else true.
QVariant lookup(const SalesContext &context, const QString &expression, const QString &table, const QString &condition,
                const QVariantList &bindings, As as = As::Value);
double lookupNumber(const SalesContext &context, const QString &expression, const QString &table,
                    const QString &condition, const QVariantList &bindings);
bool lookupFlag(const SalesContext &context, const QString &expression, const QString &table, const QString &condition,
                const QVariantList &bindings);

// A transaction on the shared connection for a batch of row rewrites, so the batch costs one
// commit and lands whole. When the connection already has one open, the batch joins it.
class BatchTransaction
{
public:
    explicit BatchTransaction(SalesContext &context);
    ~BatchTransaction(); // commits what it began
    BatchTransaction(const BatchTransaction &) = delete;
    BatchTransaction &operator=(const BatchTransaction &) = delete;

    // Undoes what it began (nothing when it joined an open transaction).
    void rollBack();

private:
    QSqlDatabase &m_db;
    bool m_began = false;
};

} // namespace SalesDatabase
