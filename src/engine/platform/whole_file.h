#pragma once

#include <QByteArray>
#include <QString>

// Writing a file whole or not at all: the bytes go to a temporary name in the same folder and
// replace the file only once every byte is written, so a failed write leaves the old file (or
// none) in place, never half a file.
namespace WholeFile {

// False when the file cannot be opened, the bytes cannot all be written or the rename fails.
bool write(const QString &path, const QByteArray &content);

} // namespace WholeFile
