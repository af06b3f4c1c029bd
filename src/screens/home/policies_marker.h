#pragma once

#include "engine/platform/directories.h"

#include <QString>

// The device's record that the usage and privacy policies were accepted: "privacy.txt" in the
// caches directory. Only its presence counts; it holds the user signed in at the time (empty
// when nobody) and "1", each on a line ended by a line feed. The home's first-run question and
// the information scene both ask and write it here.
namespace PoliciesMarker {

QString fileName(); // "privacy.txt"

bool accepted(const Directories &directories);
// Written whole or not at all; false (and logged) when the caches directory refuses it, so the
// question is asked again at the next chance.
bool write(const Directories &directories, const QString &userCode);

} // namespace PoliciesMarker
