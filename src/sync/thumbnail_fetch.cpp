#include "sync/thumbnail_fetch.h"

#include "app/article_thumbnails.h"
#include "app/file_safe_code.h"
#include "engine/network/http_transfer.h"
#include "sync/media_sync.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include <memory>

namespace ThumbnailFetch {

namespace {

// A picture larger than shownSide is read at its shown size (a JPEG is decoded straight at the
// smaller size) and written over the file in one step: the full-size file never stays behind.
QImage readScaled(const QString &path, QSize size)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setScaledSize(size.scaled(shownSide, shownSide, Qt::KeepAspectRatio));
    return reader.read();
}

bool scaleDown(const QString &path, QSize size)
{
    QImage picture = readScaled(path, size);
    if (picture.isNull())
        return false;
    if (picture.hasAlphaChannel()) { // a JPEG has no transparency: show it over white
        QImage opaque(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, picture);
        picture = opaque;
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "JPG") && file.commit();
}

// The size of the picture in the file; invalid when it is no picture the app can read.
QSize pictureSize(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? reader.size() : QSize();
}

// Whether the saved file is now a thumbnail fit to draw: a picture of sane size (a server's
// HTML page or a huge image is not one, and would cost a failed or a full decode on every draw).
bool keepPicture(const QString &path)
{
    if (!isPicture(path))
        return false;
    const QSize size = pictureSize(path);
    if (size.width() <= shownSide && size.height() <= shownSide)
        return true;
    return scaleDown(path, size);
}

Outcome outcomeOf(const HttpEvent &event)
{
    if (event.savedFile.isEmpty())
        return event.status == 0 ? Outcome::NoAnswer : Outcome::NoPicture;
    if (keepPicture(event.savedFile))
        return Outcome::Saved;
    QFile::remove(event.savedFile);
    return Outcome::NoPicture;
}

} // namespace

QUrl address(const QString &editionUrl, const QString &folderName)
{
    return MediaSync::fileAddress(editionUrl, folderName, QStringLiteral("thumb.jpg"));
}

bool isPicture(const QString &path)
{
    const QSize size = pictureSize(path);
    return size.isValid() && size.width() <= maxSide && size.height() <= maxSide;
}

QPointer<HttpTransfer> start(const Directories &directories, const QString &editionUrl, const QString &articleCode,
                             std::function<void(Outcome)> done, QObject *context)
{
    const std::optional<QString> folder = ArticleThumbnails::articleFolder(directories, articleCode);
    const QUrl url = folder ? address(editionUrl, FileSafeCode::toFileSafe(articleCode)) : QUrl();
    if (!url.isValid())
        return {};
    // The platform may have cleared the temporary folder: without it every fetch would fail.
    QDir().mkpath(*folder);
    HttpRequest request(url);
    request.targetFile = *folder + QStringLiteral("/thumb.jpg");
    // The listener is never called from inside start(), so the handle is set before it runs.
    auto transfer = std::make_shared<QPointer<HttpTransfer>>();
    *transfer = HttpTransfer::start(
        request,
        [done = std::move(done), transfer](const HttpEvent &event) {
            if (event.phase != HttpEvent::Phase::Ended) {
                // A body this large is no thumbnail: it is broken off before it fills the disk.
                if ((event.bytesExpected > maxBytes || event.bytesTransferred > maxBytes) && *transfer)
                    (*transfer)->cancel();
                return;
            }
            const Outcome outcome = outcomeOf(event);
            if (done)
                done(outcome);
        },
        context);
    return *transfer;
}

} // namespace ThumbnailFetch
