/*
 * Turns a kind of folder into a path, either at the system's usual places or under a single root.
 * The factories fix which of the two applies, withResources() returns a changed copy, and path()
 * makes the choice on each call. Asking for a writable folder also creates it, so callers can
 * write there straight away.
 */
#include "engine/platform/directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString standardPath(Directories::Base base)
{
    using Base = Directories::Base;
    switch (base) {
    case Base::Resource:
        return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    case Base::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/documents");
    case Base::Caches:
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    case Base::Temporary:
        return QDir::tempPath() + QLatin1Char('/') + QCoreApplication::applicationName();
    }
    return {};
}

QString rootedPath(const QString &root, Directories::Base base)
{
    using Base = Directories::Base;
    switch (base) {
    // Resources ship beside the program, so a root of its own does not move them; withResources()
    // does.
    case Base::Resource:
        return standardPath(base);
    case Base::Documents:
        return root + QStringLiteral("/documents");
    case Base::Caches:
        return root + QStringLiteral("/caches");
    case Base::Temporary:
        return root + QStringLiteral("/tmp");
    }
    return {};
}

} // namespace

Directories Directories::standard()
{
    Directories directories;
    directories.m_kind = Kind::Standard;
    return directories;
}

Directories Directories::rootedIn(const QString &root)
{
    Directories directories;
    directories.m_kind = Kind::Rooted;
    directories.m_root = root;
    return directories;
}

Directories Directories::withResources(const QString &directory) const
{
    Directories copy = *this;
    copy.m_resource = directory;
    return copy;
}

QString Directories::path(Base base) const
{
    // qFatal ends the program, so no path is ever made up for a value without a kind.
    if (m_kind == Kind::Unset)
        qFatal("A folder was asked of directories that name none");
    // Returns before mkpath: the resource folder is never created, only named.
    if (base == Base::Resource)
        return m_resource.isEmpty() ? standardPath(base) : m_resource;
    const QString dir = m_kind == Kind::Standard ? standardPath(base) : rootedPath(m_root, base);
    QDir().mkpath(dir);
    return dir;
}

QString Directories::filePath(Base base, const QString &name) const
{
    // Only the base folder is created, so for "a/b.txt" the folder "a" is left to the caller. An
    // absolute name comes back unchanged.
    return QDir(path(base)).filePath(name);
}
