#pragma once

#include "engine/platform/directories.h"

#include <QString>

// The app's two outputs for diagnostics.
//
// appendLog() adds one entry to the app's log, "log.txt" in the documents directory
// (logFilePath()): the local date and time in the C library's standard form ("%c"), " --> ",
// the message and a line feed. The FTP layers, the schema updates and the unhandled-error
// handler write there; nothing else does, so it stays small.
// A log entry must never hold a password or key: callers log names and outcomes only.
//
// debugPrint() writes "module > function > message" to the debug output, and only while debug
// output is on. Whether it is on is the one record of a debug run (the simulator's, set at
// start-up from the device facts): everything that behaves differently in one asks here.
namespace AppLog {

void appendLog(const QString &logFile, const QString &message);
QString logFilePath(const Directories &directories);

void setDebugOutputEnabled(bool enabled);
bool isDebugOutputEnabled();
void debugPrint(const QString &module, const QString &function, const QString &message);

} // namespace AppLog
