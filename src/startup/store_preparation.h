#pragma once

#include "engine/platform/directories.h"

#include <QString>

struct StartupContext;

// The local store preparation (checkDatabase), run once per launch when the version let the
// app through: working folders, an empty "Tmp", the database of older versions moved into
// place, a pending support upload, a new database with its "installinfo.txt", the column
// additions, the edition's initial files, the device file info, leftover packages removed,
// the back key on Android, and then the splash.
//
// A file at the store's place that is no usable store (data/store_file.h) is put aside, kept,
// and a new store is built beside it and renamed into place once whole. When no store can be
// had (a full disk, a folder that cannot be written) the splash opens under an alert that says
// so and ends the app; what exists stays as it was, for the next start.
namespace StorePreparation {

void checkDatabase(StartupContext &context);

// ReturnInstallDate: the first line of "installinfo.txt" in the caches directory (twelve
// digits, year to minute), "201701010001" when the file or its first line is missing.
QString installDate(const Directories &directories);

// The support upload: when the marker "easterEgg.txt" exists, the package database of the
// caches root (its secrets blanked) goes to the edition folder as "_BDD.zip"; the package
// database, the archive and the marker are deleted afterwards. Needs a local database.
void supportUpload(StartupContext &context);

} // namespace StorePreparation
