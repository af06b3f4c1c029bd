#pragma once

#include "app/failure.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Telling a usable local store from a file that only sits at its place, and putting such a
// file aside.
//
// A store is usable when it opens as an SQLite database, is not shorter than its header says
// (a half-written file) and holds every table the schema step creates. A zero-byte file, a
// file of other bytes, another app's database or a store whose creation never finished is
// not: the app would otherwise add its tables into it, record its migrations as done and run
// on half a schema for good.
namespace StoreFile {

// The tables a usable store holds: those the schema step creates on every edition.
QStringList requiredTables();

bool isUsable(const QString &path);

// Whether `path` is a whole SQLite database at all, whatever tables it holds: what a data
// package's database must be before it is merged. An empty file would open as an empty one.
bool isDatabase(const QString &path);

// Renames `path`, with the journal files SQLite may keep beside it, to a name that holds
// `now` ("trestal.sqlite" -> "trestal.sqlite.aside-20260314092653"). Nothing is deleted: the
// file may still hold a customer's cart. Gives the new name.
Result<QString> moveAside(const QString &path, const QDateTime &now);

} // namespace StoreFile
