#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/row_record.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The shared connection on the local database and the small helpers the whole app runs on it.

// CheckDbConn: makes sure data.dbConn is an open connection on app.databasePath, opening it when it
// is not; `tag` names the caller in the debug output. Opening creates an empty file when the
// "database" folder exists (the schema step relies on that) and fails when it does not.
// Returns whether the connection is open afterwards; it never throws.
bool checkDbConn(const AppState &app, DataState &data, const QString &tag);

// Frees the page cache of the shared connection. After a job that wrote much (a package merge)
// the cache is full of pages of tables a catalogue reading never looks at, and the reading
// that follows would hold them beside its own rows: the sign-in's peak of memory.
void releaseCachedPages(const DataState &data);

// ExecuteQuery: runs SQL text the app built itself (it may hold several statements) on the
// shared connection. Nothing for an empty text; failures only reach the debug output. Values
// from outside never go into this text: statements with such values are bound (BoundQuery).
void executeQuery(const AppState &app, DataState &data, const QString &sql);

// getArticleById: the first `articles` row, every column, whose codic_article is `code`;
// none for an empty code (the database is not touched) or when no row matches.
std::optional<RowRecord> getArticleById(const AppState &app, DataState &data, const QString &code);

// DeleteTEMP: deletes every LINVENTATEMP row of the cart line id `idlinea`.
void deleteTempLine(const AppState &app, DataState &data, qint64 idlinea);
