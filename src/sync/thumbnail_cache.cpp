#include "sync/thumbnail_cache.h"

#include "app/article_thumbnails.h"
#include "engine/network/http_transfer.h"

ThumbnailCache::ThumbnailCache(Directories directories, QString editionUrl, Timers &timers, QObject *parent)
    : QObject(parent)
    , m_directories(std::move(directories))
    , m_editionUrl(std::move(editionUrl))
    , m_timers(timers)
{
}

// The transfers end with the cache (it is their context) and hear nothing more; their
// deadlines go too.
ThumbnailCache::~ThumbnailCache()
{
    for (const Running &running : std::as_const(m_running))
        m_timers.cancel(running.deadline);
}

QString ThumbnailCache::imageFor(const QString &articleCode)
{
    if (const std::optional<QString> cached = ArticleThumbnails::cachedFile(m_directories, articleCode))
        return *cached;
    if (mayStartFetch(articleCode)) {
        m_inFlight.insert(articleCode);
        if (!m_running.contains(articleCode))
            fetch(articleCode);
    }
    return ArticleThumbnails::placeholderFile(m_directories);
}

bool ThumbnailCache::mayStartFetch(const QString &articleCode) const
{
    if (m_failed.contains(articleCode) || m_inFlight.contains(articleCode) || m_inFlight.size() >= maxInFlight)
        return false;
    // Transfers of an earlier showing still running count too: the server never has more
    // than maxInFlight of ours at once.
    return m_running.contains(articleCode) || m_running.size() < maxInFlight;
}

void ThumbnailCache::forgetInFlight()
{
    m_inFlight.clear();
}

void ThumbnailCache::fetch(const QString &articleCode)
{
    // The code travels with the transfer: it is never read back from the address or the path.
    const QPointer<HttpTransfer> transfer = ThumbnailFetch::start(
        m_directories, m_editionUrl, articleCode,
        [this, articleCode](ThumbnailFetch::Outcome outcome) { finished(articleCode, outcome); }, this);
    if (!transfer) {
        // A code that names no folder of its own, or an edition without an address: nothing
        // can be fetched for it.
        m_inFlight.remove(articleCode);
        m_failed.insert(articleCode);
        return;
    }
    Running running;
    running.transfer = transfer;
    running.deadline =
        m_timers.performWithDelay(fetchTimeoutMs, [this, articleCode](const TimerEvent &) { giveUp(articleCode); });
    m_running.insert(articleCode, running);
}

void ThumbnailCache::giveUp(const QString &articleCode)
{
    const auto found = m_running.find(articleCode);
    if (found == m_running.end())
        return;
    found->deadline = 0;
    found->timedOut = true;
    const QPointer<HttpTransfer> transfer = found->transfer;
    if (transfer)
        transfer->cancel(); // ends it at once, through finished()
}

void ThumbnailCache::finished(const QString &articleCode, ThumbnailFetch::Outcome outcome)
{
    const Running running = m_running.take(articleCode);
    if (running.deadline != 0)
        m_timers.cancel(running.deadline);
    if (running.timedOut || outcome == ThumbnailFetch::Outcome::NoAnswer)
        return; // stays in flight until the screen is shown again
    m_inFlight.remove(articleCode);
    if (outcome == ThumbnailFetch::Outcome::NoPicture) {
        m_failed.insert(articleCode);
        return;
    }
    Q_EMIT thumbnailSaved(articleCode);
}
