#pragma once

#include <QString>

// The app's two outputs for diagnostics.
//
// appendLog() adds one entry to "log.txt" in the documents directory: the local date and
// time in the C library's standard form ("%c"), " --> ", the message and a line feed. The FTP
// layers and the unhandled-error handler write there; nothing else does, so it stays small.
// A log entry must never hold a password or key: callers log names and outcomes only.
//
// debugPrint() writes "module > function > message" to the debug output, and only while debug
// output is on (the simulator, or a run that asks for it).
namespace AppLog {

void appendLog(const QString &message);
QString logFilePath();

void setDebugOutputEnabled(bool enabled);
bool isDebugOutputEnabled();
void debugPrint(const QString &module, const QString &function, const QString &message);

} // namespace AppLog
