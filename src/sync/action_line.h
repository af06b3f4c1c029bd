#pragma once

#include <QByteArray>
#include <QStringList>

// The one-line requests the back office reads from "actions/" (registrations, questions):
// values joined by ";" and ended by a line feed. The back office splits the line at every
// ";" and reads one request a line, so a typed ";" or line break would shift or split the
// fields; each becomes a blank instead, and NUL characters are dropped.
namespace ActionLine {

QString field(const QString &value);
QByteArray join(const QStringList &values);

} // namespace ActionLine
