#pragma once

#include <QString>
#include <QStringList>

// The copy of the package's tariff prices into the emptied local table with the signed-in
// user's tariff fixes applied on the way: the T1 rows of articles that have a price in
// another tariff are left out, then the T5 rows of articles with a price left in another
// tariff, and every positive minimum quantity is raised by 0.001.
// Fixing the rows while they are copied spares deleting and updating them afterwards, which
// cost more than the copy itself.
namespace TariffCopy {

// `target` and `source` are the qualified, quoted table names; the column lists are the
// tables' own, in order. The package's columns are matched to the local ones by name (in any
// case); "" when they are not the same set, as a copy of every column would not line up.
QString statement(const QString &target, const QStringList &localColumns, const QString &source,
                  const QStringList &packageColumns);

// After the copy: a price row in its sales unit for every article sold in a unit other than
// its base one and left without any price row, its first tariff times the unit's quantity.
QString salesUnitPrices();

} // namespace TariffCopy
