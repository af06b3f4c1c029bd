#pragma once

#include "demo_data.h"

#include <QString>
#include <QStringList>

// The package database ("trestal.sqlite") that the back office puts into a data package.
//
// Its tables are made by the app's own schema step, additions and numbered steps, so they
// have exactly the local columns the merge's copies expect; then come the tables and columns
// only a package brings (ALTERTABLES, BARCODES, the agreed-price flags, the gift quantity of
// promotion lines, the route's address code and the configuration's package-only columns).
// A customer's package holds his record, addresses, discounts, history and receipts; the
// anonymous package only the catalogue.
namespace PackageDatabase {

// Writes the file anew with the catalogue: what every package holds, and all the anonymous
// package holds. False with `errorMessage` when a statement fails (the file is then removed).
bool writeCatalogue(const QString &path, const DemoData::Edition &edition, QString *errorMessage);
// Adds one customer's rows to a catalogue file (a copy of it, for each customer's package).
bool addCustomer(const QString &path, const DemoData::Edition &edition, const DemoData::Customer &customer,
                 QString *errorMessage);

// The statements of the package's ALTERTABLES: what the local database needs beyond the
// app's own schema to take the package's barcodes and routes.
QStringList localSchemaStatements();

} // namespace PackageDatabase
