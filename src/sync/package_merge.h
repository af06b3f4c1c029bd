#pragma once

#include "app/failure.h"

#include <QSqlDatabase>
#include <QString>

struct AppState;
struct DataState;

// The package merge (ImportarSincro2): carries the package database "trestal.sqlite" into the
// local one, table by table, each table taken as data/package_tables.h says (replaced whole,
// copied by position or by name, only when the local table is empty...), then fixes what is
// derived from it (tariff prices, brand highlights) and deletes the package file.
//
// The package's own schema statements run first, each committed on its own, under the
// back-office guard; everything after them is one transaction. Each table is taken under a
// savepoint of its own: a copy that fails leaves that local table as it was, never half
// emptied. When the transaction cannot be committed nothing of the merge stays.
//
// Whether the coupon tables are taken (shouldShowCoupons) is decided on the configuration row
// as the package leaves it, so a first package that turns coupons on brings its coupons.
namespace PackageMerge {

struct Settings
{
    QString companyName;         // nomEmpresa: one edition keeps the device's favourites alone
    bool showPromotions = false; // ShowPromociones
    bool holidays = false;       // checkFestivos
    bool showCupones = false;    // ShowCupones: whether coupons show when the configuration names no mode
    QString user;                // usuario; empty when nobody is signed in
};

struct Outcome
{
    bool merged = false;           // the package was attached and the transaction committed
    bool packageHasRoutes = false; // the package's RUTES_SEMANALS holds a row (of any week)
    int failedSteps = 0;           // tables or fixes rolled back to what they were
};

// Merges the package at `packagePath` into `db` (the local database, no transaction open).
// A missing file does nothing. A file that cannot be attached is deleted untouched, as no
// later merge could use it.
Outcome merge(QSqlDatabase &db, const QString &packagePath, const Settings &settings);

// ImportarSincro2 on the app's state: the shared connection, the caches-root package, the
// edition's settings; sets hasWeeklyRoutes when the package brings routes. A Data failure when the
// package did not merge, a LocalFile one when there is no package or no local database.
Status importPackage(const AppState &app, DataState &data);

} // namespace PackageMerge
