/*
 * Decides by really opening the file for reading, after a check of the name's text alone that does
 * not touch the disk.
 */
#include "app/shared_functions_files.h"

#include "engine/platform/directories.h"

#include <QDir>
#include <QFile>

namespace SharedFiles {
namespace {

bool staysInsideItsBase(const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    // Only a whole ".." segment is refused: "a/../b" fails, "a..b/c" passes.
    const QStringList segments = name.split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral(".."));
}

} // namespace

bool fileExists(const QString &name, const QString &directory)
{
    if (directory.isEmpty() || !staysInsideItsBase(name))
        return false;
    QFile file(directory + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly);
}

} // namespace SharedFiles
