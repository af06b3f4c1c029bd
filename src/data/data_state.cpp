#include "data/data_state.h"

DataState::~DataState()
{
    const QString name = dbConn.connectionName();
    dbConn.close();
    dbConn = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

void clearCart(DataState &data)
{
    data.dbLineas.clear();
    data.dbCabecera = CartHeader();
    data.CuponAplicado.reset();
}

void clearAfterSignOut(DataState &data)
{
    data.dbHistorico.clear();
    data.dbRecibos.clear();
    data.dbCupones.clear();
    data.dbCuponesVisibles.clear();
    clearCart(data);
}
