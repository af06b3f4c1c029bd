/*
 * Ends the shared connection and empties groups of records.
 */
#include "data/data_state.h"

DataState::~DataState()
{
    const QString name = dbConn.connectionName();
    dbConn.close();
    // This handle must go first: removeDatabase() expects no copy of the connection to remain in
    // use.
    dbConn = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

void clearCart(DataState &data)
{
    data.cartLines.clear();
    data.cartHeader = CartHeader();
    data.appliedCoupon.reset();
}

void clearAfterSignOut(DataState &data)
{
    data.historyDocuments.clear();
    data.receipts.clear();
    data.coupons.clear();
    data.visibleCoupons.clear();
    clearCart(data);
}
