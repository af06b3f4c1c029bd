#include "data/image_folders.h"

#include <QDirIterator>
#include <QFileInfo>

void ImageFolders::open(const QString &path)
{
    m_folder.setPath(path);
    m_folder.mkpath(QStringLiteral(".")); // made at start-up; a missing one would lose every folder
    const QDateTime modified = modificationTime();
    if (path == m_path && m_modified.isValid() && modified == m_modified)
        return;
    m_path = path;
    m_modified = QDateTime();
    m_names.clear();
    // Walked unsorted and of any kind: a sorted list costs more than the rows.
    QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        m_names.insert(entries.fileName());
    }
}

void ImageFolders::ensure(const QString &name)
{
    if (m_names.contains(name))
        return;
    m_folder.mkdir(name);
    m_names.insert(name);
}

void ImageFolders::close()
{
    m_modified = modificationTime();
}

QDateTime ImageFolders::modificationTime() const
{
    return QFileInfo(m_folder.path()).fileTime(QFileDevice::FileModificationTime);
}
