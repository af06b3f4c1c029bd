#pragma once

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QString>

// The article image folders: one folder per article in "Images" of the temporary directory,
// made when missing. Listing twenty thousand entries costs more than reading the rows, so
// what the folder holds is remembered with its modification time: a later load lists it again
// only when that time has changed (an entry was made or removed there since), and a reload of
// the catalogue touches the disk once.
class ImageFolders
{
public:
    // Makes the folder when missing and learns what it holds, unless it is unchanged since the
    // last load.
    void open(const QString &path);
    // Makes the folder `name` unless the folder holds an entry of that name (a file of that
    // name would make the folder fail all the same). A failure is of no concern.
    void ensure(const QString &name);
    // Records the folder's time after this load's own additions.
    void close();

private:
    QDateTime modificationTime() const;

    QDir m_folder;
    QString m_path;
    QDateTime m_modified; // invalid until a load has listed the folder
    QSet<QString> m_names;
};
