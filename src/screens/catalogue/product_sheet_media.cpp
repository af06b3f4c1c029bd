/*
 * Keeps the article's media folder in step and opens what a tile of the strip stands for.
 * startSync() runs first and records the view that previews are laid over; until then open()
 * ignores touches. The rows are drawn from what is on disk, and drawn again when the sync reports
 * an update. At most one preview exists at a time, and its owner here is m_preview. Failures end
 * in the alert hook, for videos and documents partly after a try with the system's own program.
 */
#include "screens/catalogue/product_sheet_media.h"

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
#include "ui/activity_indicator.h"
#include "ui/screen_callbacks.h"
#include "ui/screen_context.h"

#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

constexpr int redrawDelayMs = 100;
constexpr int busyOffDelayMs = 1000;
const QString mediaTitleKey = QStringLiteral("product_media");

} // namespace

ProductSheetMedia::ProductSheetMedia(const ScreenContext &context, const ScreenCallbacks &callbacks,
                                     SceneBusyIndicator &busy, const ProductSheetState &state, Hooks hooks)
    : m_app(context.app)
    , m_indicator(context.busy)
    , m_callbacks(callbacks)
    , m_busy(busy)
    , m_state(state)
    , m_hooks(std::move(hooks))
{
}

ProductSheetMedia::~ProductSheetMedia() = default;

AppState &ProductSheetMedia::app() const
{
    return m_app.state();
}

Engine &ProductSheetMedia::engine() const
{
    return m_app.engine();
}

// "Images/<folder name>" of the temporary directory; "" for a code whose folder name could
// leave the media folders, which then has no media.
QString ProductSheetMedia::folder() const
{
    if (!FileSafeCode::isPlainFileName(m_state.folderName))
        return {};
    return engine().directories().filePath(Directories::Base::Temporary,
                                           QStringLiteral("Images/") + m_state.folderName);
}

void ProductSheetMedia::startSync(GroupObject &view)
{
    m_view = &view;
    m_busy.show();
    const QPointer<MediaSync> sync = MediaSync::start(engine().directories(), app().settings.url, m_state.folderName);
    // Without a sync no finished signal will come to turn the indicator off, so that happens here.
    if (!sync) {
        m_indicator.setBusyIndicator(false);
        return;
    }
    // The sync goes on when the sheet has gone; only what it tells the sheet stops with it.
    QObject::connect(sync, &MediaSync::finished, m_callbacks.guarded([this](MediaSync::Outcome outcome) {
        synced(outcome == MediaSync::Outcome::Updated);
    }));
}

// The indicator goes off after each outcome, but the rows are redrawn only after an update. With
// the delays above the redraw comes at 100 ms and the indicator goes at 1000 ms, so it still
// covers the redraw.
void ProductSheetMedia::synced(bool listRead)
{
    if (listRead)
        m_callbacks.later(redrawDelayMs, [this] { m_hooks.redrawRows(); });
    m_callbacks.later(busyOffDelayMs, [this] { m_indicator.setBusyIndicator(false); });
}

void ProductSheetMedia::drawRow(TableRow &row)
{
    // An empty folder path means the folder name was refused; the row then stays blank and m_strip
    // is left as it was.
    const QString shown = folder();
    if (shown.isEmpty())
        return;
    auto *strip =
        new MediaStrip(&row, engine(), app(), row.size(), shown, [this](const MediaStrip::Tile &tile) { open(tile); });
    strip->setObjectName(QStringLiteral("recursos"));
    m_strip = strip;
}

void ProductSheetMedia::open(const MediaStrip::Tile &tile)
{
    // A tile does nothing while an overlay is marked open, while a preview exists, or once the
    // view is gone (m_view is a QPointer and turns null with it).
    if (m_hooks.overlayOpen() || m_preview || !m_view)
        return;
    switch (MediaKind::of(tile.file)) {
    case MediaKind::Kind::Video:
        playVideo(tile.file);
        break;
    case MediaKind::Kind::Document:
        openDocument(tile.file);
        break;
    case MediaKind::Kind::Picture:
        // Only pictures are checked for being readable here; videos and documents find out when
        // they are opened.
        if (tile.readable)
            openPicture(tile.file);
        else
            m_hooks.alert(mediaTitleKey, QStringLiteral("product_media_error_picture"));
        break;
    }
}

void ProductSheetMedia::openPicture(const QString &file)
{
    app().overlayShown = true;
    const ImageViewerParams params{m_state.code, file};
    engine().scenes().showOverlay(
        SceneNames::imageViewer, {SceneEffect::ZoomInOutFade, viewerZoomMs, params.toParams(), OverlayModality::Modal});
}

void ProductSheetMedia::playVideo(const QString &file)
{
    const QString path = folder() + u'/' + file;
    m_preview = std::make_unique<MediaPreview>(*m_view, engine(), app(), file, [this] { closePreview(); });
    // The preview has to exist before the player, which is built to the preview's view area. The
    // raw pointer stays usable after the move because the preview now holds the player.
    auto player = std::make_unique<VideoPlayer>(engine().stage(), m_preview->viewArea());
    VideoPlayer *shown = player.get();
    m_preview->setView(std::move(player));
    // The player reports from inside itself: it is closed once the report has returned, and
    // not at all when the sheet has gone by then.
    shown->setFailureHandler([this, path](const QString &) {
        QTimer::singleShot(0, m_callbacks.guarded([this, path] { videoFailed(path); }));
    });
    // A refusal at the start is handled at once, as play() has already returned; failures reported
    // later go through the deferred handler above.
    if (!shown->play(path))
        videoFailed(path);
}

// A video this platform cannot play is handed to the system's own player; only when that
// refuses too is the user told.
void ProductSheetMedia::videoFailed(const QString &path)
{
    // The preview goes first, so neither the system's player nor the alert appears with a dead
    // player over the sheet.
    closePreview();
    openWithSystem(path, QStringLiteral("product_media_error_video"));
}

void ProductSheetMedia::openDocument(const QString &file)
{
    // The document is opened from a copy placed directly in the temporary directory under its own
    // name, not from the article's media folder. A failed copy ends the attempt with the alert.
    const QString copy = engine().directories().filePath(Directories::Base::Temporary, file);
    if (!FileCopy::copyFile(folder() + u'/' + file, copy)) {
        m_hooks.alert(mediaTitleKey, QStringLiteral("product_media_error_document"));
        return;
    }
    if (app().systemIsSimulator) {
        openWithSystem(copy, QStringLiteral("product_media_error_document"));
        return;
    }
    m_preview = std::make_unique<MediaPreview>(*m_view, engine(), app(), file, [this] { closePreview(); });
    auto document = std::make_unique<PdfView>(engine().stage(), m_preview->viewArea());
    // The result is kept in a variable because the document is moved into the preview before it is
    // looked at.
    const bool opened = document->open(copy);
    m_preview->setView(std::move(document));
    if (!opened) {
        closePreview();
        m_hooks.alert(mediaTitleKey, QStringLiteral("product_media_error_document"));
    }
}

void ProductSheetMedia::openWithSystem(const QString &path, const QString &messageKey)
{
    if (!engine().opener().open(QUrl::fromLocalFile(path)))
        m_hooks.alert(mediaTitleKey, messageKey);
}

void ProductSheetMedia::closePreview()
{
    // Does nothing when no preview is open, so callers need not check first.
    m_preview.reset();
}
