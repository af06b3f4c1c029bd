#pragma once

// Files of the sync tests: a sandbox whose directories are rooted in a fresh folder, and
// small readers and writers of whole files.

#include "engine/directories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace SyncTestSupport {

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QString cachesFile(const QString &name)
{
    return Directories::filePath(Directories::Base::Caches, name);
}

// Documents, caches and temporary directories in a folder of their own for one test.
class Sandbox
{
public:
    Sandbox() { Directories::setRoot(m_root.path()); }
    ~Sandbox() { Directories::reset(); }
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    bool isValid() const { return m_root.isValid(); }
    // A path outside the base directories, for files a test prepares.
    QString rootPath(const QString &name) const { return m_root.filePath(name); }

private:
    QTemporaryDir m_root;
};

} // namespace SyncTestSupport
