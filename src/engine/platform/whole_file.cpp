/*
 * Saves bytes through QSaveFile: the target is replaced only by commit(), and a short write is
 * cancelled before that.
 */
#include "engine/platform/whole_file.h"

#include <QSaveFile>

namespace WholeFile {

bool write(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace WholeFile
