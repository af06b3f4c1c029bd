#pragma once

#include "sales/sales_context.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The engine's access to the local database. Every value that comes from the data (article
// codes, units, tariff codes, customer codes) is bound; only the engine's own SQL text is
// composed.
namespace SalesDatabase {

// Makes sure the shared connection (dbConn) is open on the local database; whether it is.
bool ensureSharedConnection(SalesContext &context, const QString &function);

// Prepares `sql` on `query`, binds `values` in order and runs it; a failure goes to the debug
// output ("sales > function > error") and answers false.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, const QString &function);

// Runs a statement on `db` with `values` bound in order; the failure goes to the debug output
// ("sales > function > error") and the caller goes on.
bool run(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function);

// Dlookup: one value read on a connection of its own, opened on the database file for this
// call (it sees what the shared connection has committed). The statement is "Select
// <expression>[ from <table>][ where <condition>]" with `bindings` for its placeholders. The
// value is the first column of the last row; no row, NULL, a rejected statement or a file that
// will not open give none.
enum class As { Value, Number, Flag };
// Value: the value as the database returns it, "" for none. Number: "" and text that is not a
// number give 0. Flag: "", "0" and the number 0 give false, anything else true.
QVariant lookup(const SalesContext &context, const QString &expression, const QString &table,
                const QString &condition, const QVariantList &bindings, As as = As::Value);
double lookupNumber(const SalesContext &context, const QString &expression, const QString &table,
                    const QString &condition, const QVariantList &bindings);
bool lookupFlag(const SalesContext &context, const QString &expression, const QString &table,
                const QString &condition, const QVariantList &bindings);

// A transaction on the shared connection for a batch of row rewrites, so the batch costs one
// commit and lands whole. When the connection already has one open, the batch joins it.
class BatchTransaction
{
public:
    explicit BatchTransaction(SalesContext &context);
    ~BatchTransaction(); // commits what it began
    // Undoes what it began (nothing when it joined an open transaction).
    void rollBack();
    BatchTransaction(const BatchTransaction &) = delete;
    BatchTransaction &operator=(const BatchTransaction &) = delete;

private:
    QSqlDatabase &m_db;
    bool m_began = false;
};

// Coupons are in use for the signed-in user (shouldShowCoupons without a place).
bool couponsShown(const SalesContext &context);

} // namespace SalesDatabase
