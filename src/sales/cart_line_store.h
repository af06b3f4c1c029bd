#pragma once

#include "data/records_cart.h"
#include "sales/sales_context.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

// The rows of LINVENTATEMP that mirror the cart lines (cartLines), found by `idlinea`. Each
// writer changes the line record first and then rewrites its row, so the two carry the same
// values after every write. Failures reach only the debug output.
namespace CartLineStore {

// A row is written with 84 columns. Texts go as they are (never NULL); numbers in their SQL
// form (SalesNumbers::sqlNumberValue); flags as 1 or 0; the document type and line type are
// always "P" and the three sent flags always 0, whatever the record holds. The other columns of
// the table stay empty.

// InsertTEMP: writes the line's row.
void insertLine(SalesContext &context, const CartLine &line);
// UpdateTEMP: replaces the line's row (its rows by id removed, then written again); a row that
// a screen removed already is written again. Both steps land together or not at all.
void updateLine(SalesContext &context, const CartLine &line);
// DeleteTEMP: removes every row of the line id (compared as a number).
void deleteLine(SalesContext &context, qint64 idlinea);

// Gathers the rewrites (updateLine) made while it lives and, as it ends, replaces those lines'
// rows with their records as they then stand, in one transaction: one pass over the table for
// the old rows and one prepared insert for all. Recalculating every line of a large cart thus
// costs one row write per line and not a table scan each.
class RowRewriteBatch
{
public:
    explicit RowRewriteBatch(SalesContext &context);
    ~RowRewriteBatch();
    RowRewriteBatch(const RowRewriteBatch &) = delete;
    RowRewriteBatch &operator=(const RowRewriteBatch &) = delete;

    void add(qint64 idlinea);

private:
    SalesContext &m_context;
    RowRewriteBatch *m_outer;
    QList<qint64> m_ids;     // in the order they came
    QSet<qint64> m_gathered; // the same, looked up once per line of a large cart
};

} // namespace CartLineStore
