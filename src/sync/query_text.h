#pragma once

#include <QDate>
#include <QString>

struct AppState;
struct DataState;

// The values a server-defined query's parameters are filled from; every field is a text,
// "" when it has no value. The home screen fills only codic_client, with the user code.
struct QueryParameters
{
    QString num_producto;
    QString almacen;
    QString unidadmedida;
    QString variante1;
    QString variante2;
    QString variante3;
    QString codic_client;
};

namespace QueryText {

// PreparaQuery: the text of the server-defined query `code` from the query tables of the
// downloaded data (QUERY and its QUERY_PARAMS rows in NUMPARAM order): the code, then ";" and
// one value per parameter by its TYPE (ART, ALM, UDM, VA1, VA2, VA3, CLI from `parameters`,
// FEC `today` as a database date). A parameter of another TYPE adds nothing, not even the ";".
// "" when no query has that code or the local database cannot be opened.
QString prepare(const AppState &app, DataState &data, const QString &code, const QueryParameters &parameters,
                const QDate &today = QDate::currentDate());

} // namespace QueryText
