#pragma once

#include <QString>

// The four base directories an app sees: read-only resources shipped with it, documents
// (kept, user-visible), caches (the app's working files) and a temporary directory.
// In the app they are the platform's standard locations; a test roots all of them in one
// temporary folder, so nothing a test does leaves its sandbox. A value: copies name the
// same folders, and the engine hands its own to whatever needs them. A default-made one names
// no folder at all: using it is a programming error that stops the app, rather than a silent
// write into the user's own folders.
class Directories
{
public:
    enum class Base { Resource, Documents, Caches, Temporary };

    Directories() = default;

    // The platform's standard locations.
    static Directories standard();
    // Documents, caches and temporary under <root>/documents, <root>/caches and <root>/tmp;
    // the resource directory stays the app's own.
    static Directories rootedIn(const QString &root);

    // The same directories with the resources read from `directory` instead.
    Directories withResources(const QString &directory) const;

    // Absolute path of a base directory (created on first use, except the resource one).
    QString path(Base base) const;
    // Absolute path of a file or folder name inside a base directory.
    QString filePath(Base base, const QString &name) const;

private:
    enum class Kind { Unset, Standard, Rooted };

    Kind m_kind = Kind::Unset;
    QString m_root;     // for Kind::Rooted
    QString m_resource; // empty: the app's own resources
};
