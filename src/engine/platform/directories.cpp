#include "engine/platform/directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Directories {
namespace {

struct Roots
{
    QString root;
    QString resource;
};

Roots &roots()
{
    static Roots instance;
    return instance;
}

QString standardPath(Base base)
{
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

QString rootedPath(Base base)
{
    switch (base) {
    case Base::Resource:
        break;
    case Base::Documents:
        return roots().root + QStringLiteral("/documents");
    case Base::Caches:
        return roots().root + QStringLiteral("/caches");
    case Base::Temporary:
        return roots().root + QStringLiteral("/tmp");
    }
    return {};
}

} // namespace

QString path(Base base)
{
    if (base == Base::Resource)
        return roots().resource.isEmpty() ? standardPath(base) : roots().resource;
    const QString dir = roots().root.isEmpty() ? standardPath(base) : rootedPath(base);
    QDir().mkpath(dir);
    return dir;
}

QString filePath(Base base, const QString &name)
{
    return QDir(path(base)).filePath(name);
}

void setRoot(const QString &root)
{
    roots().root = root;
}

void setResourceDirectory(const QString &path)
{
    roots().resource = path;
}

void reset()
{
    roots() = Roots{};
}

} // namespace Directories
