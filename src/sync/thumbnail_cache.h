#pragma once

#include "engine/core/timers.h"
#include "engine/platform/directories.h"
#include "sync/thumbnail_fetch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class HttpTransfer;

// The article thumbnails one screen asks for: the cached "thumb.jpg" of an article when it is
// there, else the placeholder while the thumbnail is fetched (ThumbnailFetch) into the
// article's folder.
//
//     ThumbnailCache cache(directories, app.settings.url, engine.timers());
//     connect(&cache, &ThumbnailCache::thumbnailSaved, ...); // reload the rows, debounced
//     new ImageObject(&row, cache.imageFor(code));
//
// An answer without a picture (a missing file, a server error, a body that is not an image or
// is too large) puts the code among the failed ones: the placeholder stands for it as long as
// the cache lives. A transfer that gets no answer at all (no server, or none within
// fetchTimeoutMs on the engine clock) keeps its code in flight, so it is not asked again until
// forgetInFlight() (the screen is shown again). At most maxInFlight codes are in flight and at
// most maxInFlight transfers run, across forgetInFlight() too: a fast scroll over thousands of
// rows asks for the first ones, and the rest are asked as they are drawn again after an arrival.
class ThumbnailCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxInFlight = 10;
    // A thumbnail still travelling this long after it was asked for holds a place that the rows
    // in sight need: it is broken off and counts as no answer.
    static constexpr int fetchTimeoutMs = 30000;

    ThumbnailCache(Directories directories, QString editionUrl, Timers &timers, QObject *parent = nullptr);
    ~ThumbnailCache() override;

    // The file to draw for the article now; may start its fetch.
    QString imageFor(const QString &articleCode);
    // The screen was hidden: its pending codes may be asked again (a transfer still running
    // keeps its code, so one code never has two transfers).
    void forgetInFlight();

    bool isFailed(const QString &articleCode) const { return m_failed.contains(articleCode); }
    int inFlightCount() const { return static_cast<int>(m_inFlight.size()); }
    int runningCount() const { return static_cast<int>(m_running.size()); }

Q_SIGNALS:
    void thumbnailSaved(const QString &articleCode);

private:
    struct Running
    {
        QPointer<HttpTransfer> transfer;
        TimerId deadline = 0;
        bool timedOut = false;
    };

    bool mayStartFetch(const QString &articleCode) const;
    void fetch(const QString &articleCode);
    void giveUp(const QString &articleCode);
    void finished(const QString &articleCode, ThumbnailFetch::Outcome outcome);

    Directories m_directories;
    QString m_editionUrl;
    Timers &m_timers;
    QSet<QString> m_inFlight;
    QHash<QString, Running> m_running; // transfers not ended yet, across forgetInFlight()
    QSet<QString> m_failed;
};
