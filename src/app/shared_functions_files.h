#pragma once

#include <QString>

// fileExists: whether a file can be opened for reading. name is relative, with "/" between
// folders; directory is the base it is relative to.
// An empty name, a name that leaves its base ("..", or an absolute path) and a base the
// platform cannot give all answer false.
namespace SharedFiles {

bool fileExists(const QString &name, const QString &directory);

} // namespace SharedFiles
