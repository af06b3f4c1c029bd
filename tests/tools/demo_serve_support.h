#pragma once

// Starting the demo back office's serve script from a test: where the script is, and reading
// its output until the servers are up.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

namespace DemoServeSupport {

inline QString serveScript()
{
    return QDir::cleanPath(QStringLiteral(PELLAMO_FIXTURES_DIR "/../../tools/demo-backoffice/serve"));
}

// Reads the serve script's output up to its "READY" line.
inline bool waitForReady(QProcess &process, QByteArray &output)
{
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("READY\n") && timer.elapsed() < 30000) {
        if (!process.waitForReadyRead(500) && process.state() != QProcess::Running)
            return false;
        output += process.readAllStandardOutput();
    }
    return output.contains("READY\n");
}

} // namespace DemoServeSupport
