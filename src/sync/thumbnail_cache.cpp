#include "sync/thumbnail_cache.h"

#include "app/article_thumbnails.h"
#include "app/file_safe_code.h"
#include "engine/network/http_transfer.h"
#include "sync/media_sync.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QUrl>

#include <memory>

ThumbnailCache::ThumbnailCache(Directories directories, QString editionUrl, QObject *parent)
    : QObject(parent)
    , m_directories(std::move(directories))
    , m_editionUrl(std::move(editionUrl))
{
}

// A server's HTML page or a huge image is not a thumbnail, and would cost a failed or a full
// decode on every draw.
bool ThumbnailCache::isThumbnailPicture(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && size.width() <= maxSide && size.height() <= maxSide;
}

QUrl ThumbnailCache::address(const QString &editionUrl, const QString &folderName)
{
    return MediaSync::fileAddress(editionUrl, folderName, QStringLiteral("thumb.jpg"));
}

QString ThumbnailCache::imageFor(const QString &articleCode)
{
    if (const std::optional<QString> cached = ArticleThumbnails::cachedFile(m_directories, articleCode))
        return *cached;
    const QString placeholder = ArticleThumbnails::placeholderFile(m_directories);
    if (m_failed.contains(articleCode) || m_inFlight.contains(articleCode) || m_inFlight.size() >= maxInFlight)
        return placeholder;
    const QString folderName = FileSafeCode::toFileSafe(articleCode);
    const QUrl url = address(m_editionUrl, folderName);
    if (!url.isValid()) {
        // A code that names no folder of its own, or an edition without an address: nothing
        // can be fetched for it.
        m_failed.insert(articleCode);
        return placeholder;
    }
    m_inFlight.insert(articleCode);
    if (!m_running.contains(articleCode))
        fetch(articleCode, folderName, url);
    return placeholder;
}

void ThumbnailCache::forgetInFlight()
{
    m_inFlight.clear();
}

void ThumbnailCache::fetch(const QString &articleCode, const QString &folderName, const QUrl &url)
{
    const QString folder = m_directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/") + folderName;
    // The platform may have cleared the temporary folder: without it every fetch would fail.
    QDir().mkpath(folder);
    HttpRequest request(url);
    request.targetFile = folder + QStringLiteral("/thumb.jpg");
    m_running.insert(articleCode);
    // The code travels with the transfer: it is never read back from the address or the path.
    // The listener is never called from inside start(), so the handle is set before it runs.
    auto transfer = std::make_shared<QPointer<HttpTransfer>>();
    *transfer = HttpTransfer::start(
        request,
        [this, articleCode, transfer](const HttpEvent &event) {
            if (event.phase != HttpEvent::Phase::Ended) {
                // A body this large is no thumbnail: it is broken off and counted as failed.
                if ((event.bytesExpected > maxBytes || event.bytesTransferred > maxBytes) && *transfer)
                    (*transfer)->cancel();
                return;
            }
            finished(articleCode, event.status, event.savedFile);
        },
        this);
}

void ThumbnailCache::finished(const QString &articleCode, int status, const QString &savedFile)
{
    m_running.remove(articleCode);
    if (savedFile.isEmpty() && status == 0)
        return; // no answer at all: stays in flight until the screen is shown again
    m_inFlight.remove(articleCode);
    if (savedFile.isEmpty() || !isThumbnailPicture(savedFile)) {
        if (!savedFile.isEmpty())
            QFile::remove(savedFile);
        m_failed.insert(articleCode);
        return;
    }
    Q_EMIT thumbnailSaved(articleCode);
}
