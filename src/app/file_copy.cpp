/*
 * Reads the whole source into memory and hands the bytes to WholeFile::write(), giving false at
 * the first step that fails.
 */
#include "app/file_copy.h"

#include "app/log.h"
#include "engine/platform/whole_file.h"

#include <QFile>

namespace FileCopy {

bool copyFile(const QString &source, const QString &destination)
{
    QFile input(source);
    if (source.isEmpty() || !input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = input.readAll();
    // readAll() returns whatever it could read and reports no failure itself, so the error state
    // is asked before a shortened content can replace the destination.
    if (input.error() != QFileDevice::NoError) {
        AppLog::debugPrint(QStringLiteral("sync"), QStringLiteral("copyFile"), QStringLiteral("read error!"));
        return false;
    }
    if (!WholeFile::write(destination, bytes)) {
        AppLog::debugPrint(QStringLiteral("sync"), QStringLiteral("copyFile"),
                           QStringLiteral("write error! rfilePath = ") + source + QStringLiteral(" wfilePath = ")
                               + destination);
        return false;
    }
    return true;
}

} // namespace FileCopy
