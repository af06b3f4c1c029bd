#pragma once

#include <QString>

// The four base directories an app sees: read-only resources shipped with it, documents
// (kept, user-visible), caches (the app's working files) and a temporary directory.
// In the app they are the platform's standard locations; a test roots all of them in one
// temporary folder with setRoot(), so nothing a test does leaves its sandbox.
namespace Directories {

enum class Base { Resource, Documents, Caches, Temporary };

// Absolute path of a base directory (created on first use, except the resource one).
QString path(Base base);
// Absolute path of a file or folder name inside a base directory.
QString filePath(Base base, const QString &name);

// Roots documents, caches and temporary under <root>/documents, <root>/caches and <root>/tmp.
// The resource directory stays where it is unless setResourceDirectory() moves it.
void setRoot(const QString &root);
void setResourceDirectory(const QString &path);
// Back to the platform's standard locations.
void reset();

} // namespace Directories
