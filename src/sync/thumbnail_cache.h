#pragma once

#include "engine/platform/directories.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

// The article thumbnails one screen asks for: the cached "thumb.jpg" of an article when it is
// there, else the placeholder while the thumbnail is fetched from the edition's
// "TrestalIMG/<file-safe code>/thumb.jpg" into the article's folder.
//
//     ThumbnailCache cache(directories, app.settings.url);
//     connect(&cache, &ThumbnailCache::thumbnailSaved, ...); // reload the rows, debounced
//     new ImageObject(&row, cache.imageFor(code));
//
// An answer without a picture (a missing file, a server error, a body that is not an image or
// is too large) puts the code among the failed ones: the placeholder stands for it as long as
// the cache lives. A transfer that gets no answer at all (no server) keeps its code in flight,
// so it is not asked again until forgetInFlight() (the screen is shown again). At most
// maxInFlight transfers run at once: a fast scroll over thousands of rows asks for the first
// ones and the rest are asked as they are drawn again after an arrival.
class ThumbnailCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxInFlight = 10;
    // A thumbnail larger than this, in bytes or in pixels a side, is taken for a wrong answer.
    static constexpr qint64 maxBytes = 4 * 1024 * 1024;
    static constexpr int maxSide = 4096;

    ThumbnailCache(Directories directories, QString editionUrl, QObject *parent = nullptr);

    // The file to draw for the article now; may start its fetch.
    QString imageFor(const QString &articleCode);
    // The screen was hidden: its pending codes may be asked again (a transfer still running
    // keeps its code, so one code never has two transfers).
    void forgetInFlight();

    // "<edition url>/TrestalIMG/<folder name>/thumb.jpg", the folder name one encoded path
    // segment; invalid for an empty edition url or a folder name that is not a plain name.
    static QUrl address(const QString &editionUrl, const QString &folderName);
    // Whether a saved file is a picture no larger than maxSide a side.
    static bool isThumbnailPicture(const QString &path);

    bool isFailed(const QString &articleCode) const { return m_failed.contains(articleCode); }
    int inFlightCount() const { return static_cast<int>(m_inFlight.size()); }

Q_SIGNALS:
    void thumbnailSaved(const QString &articleCode);

private:
    void fetch(const QString &articleCode, const QString &folderName, const QUrl &url);
    void finished(const QString &articleCode, int status, const QString &savedFile);

    Directories m_directories;
    QString m_editionUrl;
    QSet<QString> m_inFlight;
    QSet<QString> m_running; // transfers not ended yet, across forgetInFlight()
    QSet<QString> m_failed;
};
