#include "sync/media_sync.h"

#include "app/file_safe_code.h"
#include "engine/network/http_transfer.h"
#include "engine/platform/directory_listing.h"
#include "sync/thumbnail_fetch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <memory>

namespace {

const QString thumbnailName = QStringLiteral("thumb.jpg");
const QString freshThumbnailName = QStringLiteral("thumb_temp.jpg");
const QString listName = QStringLiteral("content.txt");

} // namespace

QPointer<MediaSync> MediaSync::start(const Directories &directories, const QString &editionUrl,
                                     const QString &folderName)
{
    if (!fileAddress(editionUrl, folderName, listName).isValid())
        return nullptr;
    const QString folder = directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/") + folderName;
    // The platform may have cleared the temporary folder: without it every download would fail.
    QDir().mkpath(folder);
    auto *sync = new MediaSync(folder, editionUrl, folderName);
    // It outlives the screen that started it, but not the application: one still running at
    // exit is ended with it.
    sync->setParent(QCoreApplication::instance());
    sync->requestList();
    return sync;
}

MediaSync::MediaSync(QString folderPath, QString editionUrl, QString folderName)
    : m_folderPath(std::move(folderPath))
    , m_editionUrl(std::move(editionUrl))
    , m_folderName(std::move(folderName))
{
}

QUrl MediaSync::fileAddress(const QString &editionUrl, const QString &folderName, const QString &fileName)
{
    if (editionUrl.isEmpty() || !FileSafeCode::isPlainFileName(folderName) || !FileSafeCode::isPlainFileName(fileName))
        return {};
    QString base = editionUrl;
    if (!base.endsWith(u'/'))
        base += u'/';
    // Each name is one path segment: "#", "%", "?", blanks and accents are encoded.
    const QUrl url(base + QStringLiteral("TrestalIMG/") + QString::fromLatin1(QUrl::toPercentEncoding(folderName))
                       + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(fileName)),
                   QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

void MediaSync::requestList()
{
    ++m_pending;
    HttpRequest request(fileAddress(m_editionUrl, m_folderName, listName));
    // The list is read in memory; a body far beyond any list is broken off.
    auto transfer = std::make_shared<QPointer<HttpTransfer>>();
    *transfer = HttpTransfer::start(
        request,
        [this, transfer](const HttpEvent &event) {
            if (event.phase == HttpEvent::Phase::Ended) {
                listReplied(event);
            } else if ((event.bytesExpected > MediaList::maxBytes || event.bytesTransferred > MediaList::maxBytes)
                       && *transfer) {
                (*transfer)->cancel();
            }
        },
        this);
}

void MediaSync::listReplied(const HttpEvent &event)
{
    const std::optional<QList<MediaEntry>> entries = event.isError ? std::nullopt : MediaList::parse(event.body);
    if (entries) {
        m_entries = *entries;
        m_listRead = true;
        // Every download is counted before the first is sent, so an early reply never finds
        // the count at 0.
        QList<MediaEntry> wanted;
        for (const MediaEntry &entry : std::as_const(m_entries)) {
            if (needsFetch(entry))
                wanted.append(entry);
        }
        m_pending += 1 + static_cast<int>(wanted.size());
        request(thumbnailName, freshThumbnailName);
        for (const MediaEntry &entry : std::as_const(wanted))
            request(entry.file, entry.file == thumbnailName ? freshThumbnailName : entry.file);
    }
    replyCounted();
}

bool MediaSync::needsFetch(const MediaEntry &entry) const
{
    const std::optional<FileEntry> local = FileEntry::of(m_folderPath + u'/' + entry.file);
    return !local || local->isDirectory || local->modifiedSecs < entry.date;
}

void MediaSync::request(const QString &serverName, const QString &localName)
{
    m_waiting.append({serverName, localName});
    sendWaiting();
}

void MediaSync::sendWaiting()
{
    while (m_inFlight < maxInFlight && !m_waiting.isEmpty()) {
        const auto [serverName, localName] = m_waiting.takeFirst();
        HttpRequest request(fileAddress(m_editionUrl, m_folderName, serverName));
        request.targetFile = m_folderPath + u'/' + localName;
        ++m_inFlight;
        HttpTransfer::start(
            request,
            [this, localName](const HttpEvent &event) {
                if (event.phase != HttpEvent::Phase::Ended)
                    return;
                --m_inFlight;
                fileReplied(localName, event);
            },
            this);
    }
}

void MediaSync::fileReplied(const QString &localName, const HttpEvent &event)
{
    // A thumbnail that is no picture would stand for the article in every list.
    if (!event.savedFile.isEmpty() && localName == freshThumbnailName && !ThumbnailFetch::isPicture(event.savedFile))
        QFile::remove(event.savedFile);
    sendWaiting();
    replyCounted();
}

// The tidy-up waits for the last reply, whichever it is: a failed download at the end leaves
// its older copy (it is listed) and the others are still put in order and shown.
void MediaSync::replyCounted()
{
    if (--m_pending > 0)
        return;
    if (m_listRead)
        deleteUnlisted();
    Q_EMIT finished(m_listRead ? Outcome::Updated : Outcome::ListMissing);
    deleteLater();
}

void MediaSync::deleteUnlisted()
{
    QSet<QString> kept{thumbnailName, freshThumbnailName};
    for (const MediaEntry &entry : std::as_const(m_entries))
        kept.insert(entry.file);
    for (const FileEntry &file : DirectoryListing::entries(m_folderPath, DirectoryListing::Filter::FilesOnly)) {
        if (!kept.contains(file.name))
            QFile::remove(file.path);
    }
}
