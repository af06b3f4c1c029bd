#include "screens/catalogue/product_sheet_scene.h"

#include "app/file_copy.h"
#include "app/file_safe_code.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/system_opener.h"
#include "engine/widgets/pdf_view.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/video_player.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/image_viewer_params.h"
#include "screens/catalogue/media_kind.h"
#include "screens/catalogue/media_preview.h"
#include "screens/catalogue/media_strip.h"
#include "startup/application.h"
#include "sync/media_sync.h"
#include "ui/screen_context.h"

#include <QTimer>
#include <QUrl>

namespace {

constexpr int redrawDelayMs = 100;
constexpr int busyOffDelayMs = 1000;
const QString mediaTitleKey = QStringLiteral("product_media");

} // namespace

// "Images/<folder name>" of the temporary directory; "" for a code whose folder name could
// leave the media folders, which then has no media.
QString ProductSheetScene::mediaFolder() const
{
    if (!FileSafeCode::isPlainFileName(m_state.folderName))
        return {};
    return engine().directories().filePath(Directories::Base::Temporary,
                                           QStringLiteral("Images/") + m_state.folderName);
}

void ProductSheetScene::startMediaSync()
{
    m_busy.show();
    const QPointer<MediaSync> sync = MediaSync::start(engine().directories(), app().settings.url, m_state.folderName);
    if (!sync) {
        busy().setBusyIndicator(false);
        return;
    }
    // The sync goes on when the sheet has gone; only what it tells the sheet stops with it.
    QObject::connect(sync, &MediaSync::finished, callbacks().guarded([this](MediaSync::Outcome outcome) {
                         mediaSynced(outcome == MediaSync::Outcome::Updated);
                     }));
}

void ProductSheetScene::mediaSynced(bool listRead)
{
    if (listRead)
        callbacks().later(redrawDelayMs, [this] { redrawRows(); });
    callbacks().later(busyOffDelayMs, [this] { busy().setBusyIndicator(false); });
}

void ProductSheetScene::drawMediaRow(TableRow &row)
{
    const QString folder = mediaFolder();
    if (folder.isEmpty())
        return;
    auto *strip = new MediaStrip(&row, engine(), app(), row.size(), folder,
                                 [this](const MediaStrip::Tile &tile) { openMedia(tile); });
    strip->setObjectName(QStringLiteral("recursos"));
    m_mediaStrip = strip;
}

void ProductSheetScene::openMedia(const MediaStrip::Tile &tile)
{
    if (m_overlayOpen || m_preview)
        return;
    switch (MediaKind::of(tile.file)) {
    case MediaKind::Kind::Video:
        playVideo(tile.file);
        break;
    case MediaKind::Kind::Document:
        openDocument(tile.file);
        break;
    case MediaKind::Kind::Picture:
        if (tile.readable)
            openPicture(tile.file);
        else
            alert(mediaTitleKey, QStringLiteral("product_media_error_picture"));
        break;
    }
}

void ProductSheetScene::openPicture(const QString &file)
{
    app().overlayShown = true;
    const ImageViewerParams params{m_state.code, file};
    engine().scenes().showOverlay(
        SceneNames::imgView, {SceneEffect::ZoomInOutFade, signInZoomMs, params.toParams(), OverlayModality::Modal});
}

void ProductSheetScene::playVideo(const QString &file)
{
    const QString path = mediaFolder() + u'/' + file;
    m_preview = std::make_unique<MediaPreview>(view(), engine(), app(), file, [this] { closePreview(); });
    auto player = std::make_unique<VideoPlayer>(engine().stage(), m_preview->viewArea());
    VideoPlayer *shown = player.get();
    m_preview->setView(std::move(player));
    // The player reports from inside itself: it is closed once the report has returned, and
    // not at all when the sheet has gone by then.
    shown->setFailureHandler([this, path](const QString &) {
        QTimer::singleShot(0, callbacks().guarded([this, path] { videoFailed(path); }));
    });
    if (!shown->play(path))
        videoFailed(path);
}

// A video this platform cannot play is handed to the system's own player; only when that
// refuses too is the user told.
void ProductSheetScene::videoFailed(const QString &path)
{
    closePreview();
    openWithSystem(path, QStringLiteral("product_media_error_video"));
}

void ProductSheetScene::openDocument(const QString &file)
{
    const QString copy = engine().directories().filePath(Directories::Base::Temporary, file);
    if (!FileCopy::copyFile(mediaFolder() + u'/' + file, copy)) {
        alert(mediaTitleKey, QStringLiteral("product_media_error_document"));
        return;
    }
    if (app().systemIsSimulator) {
        openWithSystem(copy, QStringLiteral("product_media_error_document"));
        return;
    }
    m_preview = std::make_unique<MediaPreview>(view(), engine(), app(), file, [this] { closePreview(); });
    auto document = std::make_unique<PdfView>(engine().stage(), m_preview->viewArea());
    const bool opened = document->open(copy);
    m_preview->setView(std::move(document));
    if (!opened) {
        closePreview();
        alert(mediaTitleKey, QStringLiteral("product_media_error_document"));
    }
}

void ProductSheetScene::openWithSystem(const QString &path, const QString &messageKey)
{
    if (!engine().opener().open(QUrl::fromLocalFile(path)))
        alert(mediaTitleKey, messageKey);
}

void ProductSheetScene::closePreview()
{
    m_preview.reset();
}
