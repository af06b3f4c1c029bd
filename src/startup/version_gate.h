#pragma once

#include "app/failure.h"

#include <QByteArray>
#include <QString>

struct StartupContext;

// The version gate: the edition folder's "ver.dll" lists the versions that may run, one a
// line. A version it does not name opens the splash without sign-in under an alert whose only
// answer ends the app; a list that cannot be downloaded lets the version through, so the
// server's absence never blocks the app.
namespace VersionGate {

// Whether a line of `list` equals `version`. A line is compared without its line feed and
// without one carriage return before it (lists written on Windows); nothing else is trimmed,
// so a trailing blank makes a line differ.
bool isVersionListed(const QByteArray &list, const QString &version);

// CheckVersion: probes the network, downloads "ver.dll" and sets app.validVersion. Without
// network: the network alert that ends the app, validVersion unchanged, and a Network failure.
// Otherwise done, whatever the list said.
Status checkVersion(StartupContext &context);

} // namespace VersionGate
