#pragma once

#include "engine/platform/directories.h"
#include "sync/media_list.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

struct HttpEvent;
class QUrl;

// Brings an article's media folder on the device ("Images/<folder>" of the temporary
// directory) in step with its folder on the image server ("<edition url>TrestalIMG/<folder>/").
//
//     QPointer<MediaSync> sync = MediaSync::start(directories, settings.url, folderName);
//     connect(sync, &MediaSync::finished, context, [](MediaSync::Outcome outcome) { ... });
//
// The server's "content.txt" is read first (in memory: it never lands on disk). Then the
// thumbnail is fetched as "thumb_temp.jpg" (the thumbnail cache takes it up), and every
// listed file the device lacks, or holds with a modification time before the listed date.
// When every reply is in, the files the list no longer names are deleted ("thumb.jpg" and
// "thumb_temp.jpg" stay) and finished() is emitted once; the object then deletes itself.
//
// Only whole 2xx answers count (HttpTransfer keeps nothing else), and a "content.txt" that
// cannot be had or read as a list (MediaList::parse) leaves the device folder as it was. The
// synchronisation outlives the screen that started it, so downloads that were asked for are
// finished and tidied even when the screen has gone.
class MediaSync : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Updated,     // the list was read; the folder now holds what it names
        ListMissing, // no list could be had: the folder is unchanged
    };
    Q_ENUM(Outcome)

    // Nothing (and nothing asked) for an edition without an image server address or a folder
    // name that is not a plain name ("." and ".." have no media).
    static QPointer<MediaSync> start(const Directories &directories, const QString &editionUrl,
                                     const QString &folderName);

    // "<edition url>TrestalIMG/<folder>/<file>", both names one percent-encoded path segment.
    static QUrl fileAddress(const QString &editionUrl, const QString &folderName, const QString &fileName);

    // Downloads run at most this many at once; the rest wait their turn, so a long list never
    // has requests time out in a queue.
    static constexpr int maxInFlight = 6;

    int pendingCount() const { return m_pending; }

Q_SIGNALS:
    void finished(MediaSync::Outcome outcome);

private:
    MediaSync(QString folderPath, QString editionUrl, QString folderName);

    void requestList();
    void listReplied(const HttpEvent &event);
    bool needsFetch(const MediaEntry &entry) const;
    void request(const QString &serverName, const QString &localName);
    void sendWaiting();
    void fileReplied(const QString &localName, const HttpEvent &event);
    void replyCounted();
    void deleteUnlisted();

    QString m_folderPath;
    QString m_editionUrl;
    QString m_folderName;
    QList<MediaEntry> m_entries;
    QList<std::pair<QString, QString>> m_waiting; // server name, local name
    bool m_listRead = false;
    int m_pending = 0;
    int m_inFlight = 0;
};
