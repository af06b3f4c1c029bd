#pragma once

#include "demo_data.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The demo back office's server-defined queries: their rows for the QUERY and QUERY_PARAMS
// tables of the packages, and the answers of its online query server, one per customer, as
// routes of the loopback HTTP server (tests/fixtures/http_server.py): each matches the query
// text the app sends in its `response_query` header.
namespace DemoQueries {

struct Query
{
    int id = 0;
    QString code;
    QString name;
    QString type;           // TYPE_QUERY: only "Pellamo" queries are listed by the app
    QStringList parameters; // TYPE of each QUERY_PARAMS row, in NUMPARAM order
};

QList<Query> queries();

// The routes file: a JSON list of routes for the query server's path.
QByteArray routes(const DemoData::Edition &edition);

// Where serve finds it, relative to the output folder.
QString routesFileName(); // "online-queries.json"

} // namespace DemoQueries
