/*
 * Clears the cart's temporary tables first and its records in memory afterwards, then recalculates
 * the totals from what is left.
 */
#include "sales/cart_emptying.h"

#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "sales/order_totals.h"
#include "sales/sales_database.h"

namespace CartEmptying {

void emptyCart(SalesContext &context)
{
    // Without a connection the tables are skipped, but the cart in memory is still emptied.
    if (checkDbConn(context.app, context.data, QStringLiteral("finpedido:trash"))) {
        SalesDatabase::BatchTransaction transaction(context);
        const QString function = QStringLiteral("emptyCart");
        for (const char *table : {"LINVENTATEMP", "LINPROMOCIONESTEMP", "LINCUPONESTEMP"}) {
            if (!BoundQuery::run(context.data.dbConn, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {},
                                 function)) {
                // Returning here leaves the records and totals untouched, so the cart shown still
                // matches the rows the rollback keeps.
                transaction.rollBack();
                return;
            }
        }
    }
    clearCart(context.data);
    recalculateTotals(context);
}

} // namespace CartEmptying
