#pragma once

#include <QString>

// The copy of a database that leaves the device for support. The card gateway's secret key
// (TPV_Clave of the configuration table) never leaves the device and never reaches a log:
// the copy holds it blanked, with no trace of the old value in the file.
namespace SupportCopy {

// Whether a configuration column holds a secret (any case).
bool isSecretConfigurationColumn(const QString &column);

// Writes a copy of the SQLite file `source` to `destination` (through a temporary name, so a
// failure leaves no partial copy) with every secret configuration value blanked. The source
// is not changed. Returns whether the copy is in place.
bool writeBlankedCopy(const QString &source, const QString &destination);

} // namespace SupportCopy
