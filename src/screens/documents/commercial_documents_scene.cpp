/*
 * Lists the commercial documents, downloads the one pressed and shows it. A press leads through
 * download to transferEvent and finished, which moves the file to a temporary folder and passes it
 * to showDocument, where it goes to the PDF view or the system's opener. m_downloading blocks
 * further presses meanwhile, and m_transfers owns the running transfer, so replacing that object
 * ends it. The table and header live on the scene's view and are rebuilt by each draw, while the
 * preview sits on the stage and has to be closed separately.
 */
#include "screens/documents/commercial_documents_scene.h"

#include "app/file_copy.h"
#include "app/log.h"
#include "app/screen_metrics.h"
#include "data/readers_documents.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/network/http_transfer.h"
#include "engine/platform/directories.h"
#include "engine/platform/idle_timer.h"
#include "engine/platform/system_opener.h"
#include "engine/widgets/pdf_view.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/documents/download_progress_box.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <QDir>
#include <QFile>

CommercialDocumentsScene::CommercialDocumentsScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_transfers(std::make_unique<QObject>())
{
}

CommercialDocumentsScene::~CommercialDocumentsScene() = default;

void CommercialDocumentsScene::build(const SceneEvent &)
{
    // Read once here; later draws reuse this list, and the table's row indexes point straight into
    // it.
    m_documents = readCommercialDocuments(application().state(), application().data());
}

void CommercialDocumentsScene::willShow(const SceneEvent &)
{
    draw();
}

void CommercialDocumentsScene::screenResized()
{
    AppState &state = application().state();
    // The measures come first because draw takes the bar height and text sizes from them.
    adaptMeasures(state);
    if (engine().scenes().isOverlayShowing())
        engine().scenes().hideOverlay(SceneEffect::SlideDown, 200);
    closeProgress();
    draw();
}

// The transfer's answers end with the scene's callbacks, so the transfer ends too, and with it
// the screen's keeping awake: a document that arrives behind another scene is not shown over it.
void CommercialDocumentsScene::willHide()
{
    endDownload();
    m_preview.reset();
}

void CommercialDocumentsScene::tearDown()
{
    // endDownload leaves a fresh, empty owner behind, which is why m_transfers is dropped after it
    // and not before.
    endDownload();
    m_transfers.reset();
    m_preview.reset();
}

void CommercialDocumentsScene::endDownload()
{
    // Destroying the old owner ends its transfer; the new one is ready for the next download if
    // the scene is shown again.
    m_transfers = std::make_unique<QObject>();
    // Has to be tested before closeProgress, which clears the flag. Without a download under way,
    // the idle timer is left alone.
    if (m_downloading)
        engine().idleTimer().keepAwake(false);
    closeProgress();
}

void CommercialDocumentsScene::draw()
{
    // The box was built on this view, so it goes before the view's children are removed.
    m_progress.reset();
    for (DisplayObject *child : view().children())
        child->removeSelf();
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    const double bar = application().state().barHeight;
    drawTable(QRectF(safe.left(), safe.top() + bar + 1, safe.width(), safe.height() - bar - 1));
    drawHeader(safe);
    // An open preview survives the redraw, since it is no child of the view, and only needs its
    // place for the current size.
    if (m_preview)
        m_preview->setGeometry(previewArea());
}

QRectF CommercialDocumentsScene::previewArea() const
{
    const QRectF safe = engine().stage().safeArea();
    const double bar = application().state().barHeight;
    // The same area as the table's, just under the header: with a safe height of 800 and a bar of
    // 50 it starts at 51 and is 749 high. It is worked out anew on each call, so it follows a
    // resize.
    return QRectF(safe.left(), safe.top() + bar + 1, safe.width(), safe.height() - bar - 1);
}

void CommercialDocumentsScene::drawHeader(const QRectF &safe)
{
    const AppState &app = application().state();
    TitleBar::Contents contents;
    contents.onBack = [this] { goBack(); };
    contents.title = QStringLiteral("Documentos comerciales");
    const TitleBar::Drawn drawn =
        TitleBar::add(view(), engine(), app, QRectF(safe.topLeft(), QSizeF(safe.width(), app.barHeight)), contents);
    m_backButton = IconButton::placeOf(drawn.back);
}

void CommercialDocumentsScene::drawTable(const QRectF &area)
{
    ScrollView::Options options;
    options.size = area.size();
    options.bounce = Bounce::Off;
    m_table = new TableView(&view(), engine(), options);
    m_table->setPos(area.topLeft());
    m_table->setRowRenderer([this](TableRow &row) {
        if (row.index() >= m_documents.size())
            return;
        const TextObject::Style style =
            UiStyle::text(application().state(), UiStyle::rowTextSize(application().state()));
        // Leaves 120 of the row's width free but never wraps narrower than 40: a row 320 wide
        // gives the text 200, one 150 wide gives it 40.
        auto *text = new TextObject(&row, m_documents.at(row.index()).DESCRIPCION.toUpper(), style,
                                    qMax(40.0, row.size().width() - 120));
        text->setAnchor(0, 0.5);
        text->setPos(10, row.size().height() / 2);
    });
    m_table->setRowTouchHandler([this](const RowTouchEvent &event) {
        // Reacts to the press itself, and ignores it while a download runs or when the index lies
        // past the documents.
        if (event.phase == RowTouchPhase::Press && !m_downloading && event.index < m_documents.size())
            download(m_documents.at(event.index));
    });
    for (qsizetype index = 0; index < m_documents.size(); ++index) {
        TableRowOptions row;
        row.height = rowHeight;
        row.pressedColor = UiStyle::color(application().state().settings.colorSelection);
        m_table->insertRow(row);
    }
}

void CommercialDocumentsScene::goBack()
{
    // With a document open, back only closes it and stays on the list; the next back leaves for
    // home.
    if (m_preview) {
        m_preview.reset();
        return;
    }
    engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, backSlideMs, {}});
}

void CommercialDocumentsScene::alert(const QString &titleKey, const QString &message)
{
    callbacks().ask({Lang::text(titleKey), message, {Lang::text(QStringLiteral("action_accept"))}});
}

void CommercialDocumentsScene::alertNotDownloadable(const QString &localName)
{
    alert(QStringLiteral("download"), Lang::text(QStringLiteral("error_file_not_downloadable")) + localName);
}

void CommercialDocumentsScene::download(const CommercialDocument &document)
{
    // A document without a name is ignored without a message.
    if (document.NOMBRE.isEmpty())
        return;
    const Directories &directories = engine().directories();
    const std::optional<QString> local =
        CommercialDocumentFile::localName(document, directories.path(Directories::Base::Caches));
    const std::optional<QUrl> url =
        CommercialDocumentFile::remoteUrl(application().state().settings.url, document.FICHERO);
    // Both the local name and the address must be obtained before anything starts, so a refusal
    // leaves no progress box, flag or wake lock to undo.
    if (!local || !url) {
        AppLog::debugPrint(name(), QStringLiteral("DescargarDocumento"), QStringLiteral("refused ") + document.NOMBRE);
        alertNotDownloadable(document.NOMBRE);
        return;
    }
    engine().idleTimer().keepAwake(true);
    m_downloading = true;
    // Starts the estimate afresh, so that the previous document's figures don't carry over into
    // this bar.
    m_estimate = {};
    m_progress =
        std::make_unique<DownloadProgressBox>(view(), application().state(), UiStyle::wholeScreen(engine().stage()));
    HttpRequest request(*url);
    request.timeoutMs = timeoutMs;
    request.targetFile = directories.filePath(Directories::Base::Caches, *local);
    // The local name is captured by value because the events can arrive after this function has
    // returned. Passing m_transfers as owner is what lets endDownload stop the transfer.
    HttpTransfer::start(
        request, callbacks().guarded([this, name = *local](const HttpEvent &event) { transferEvent(event, name); }),
        m_transfers.get());
}

void CommercialDocumentsScene::transferEvent(const HttpEvent &event, const QString &localName)
{
    switch (event.phase) {
    case HttpEvent::Phase::Began:
    case HttpEvent::Phase::Progress:
        // The box can be gone while events still arrive, since a redraw drops it.
        if (m_progress)
            m_progress->setProgress(m_estimate.fraction(event.bytesTransferred, event.bytesExpected));
        break;
    case HttpEvent::Phase::Ended:
        finished(event, localName);
        break;
    }
}

void CommercialDocumentsScene::finished(const HttpEvent &event, const QString &localName)
{
    engine().idleTimer().keepAwake(false);
    if (m_progress)
        m_progress->setProgress(1);
    closeProgress();
    // Status 0 means no HTTP answer came, so the user is told of a network error; a failure with,
    // say, status 404 is reported as a file that can't be downloaded.
    const bool answered = event.status != 0;
    // A transfer that reports no error but saved no file counts as failed too.
    if (event.isError || event.savedFile.isEmpty()) {
        AppLog::debugPrint(name(), QStringLiteral("DescargarDocumento"), event.errorMessage);
        if (answered)
            alertNotDownloadable(localName);
        else
            alert(QStringLiteral("download"), Lang::text(QStringLiteral("error_network")));
        return;
    }
    const QString folder =
        engine().directories().filePath(Directories::Base::Temporary, CommercialDocumentFile::folderName);
    const QString kept = folder + QLatin1Char('/') + localName;
    if (!QDir().mkpath(folder) || !FileCopy::copyFile(event.savedFile, kept)) {
        AppLog::debugPrint(name(), QStringLiteral("DescargarDocumento"), QStringLiteral("cannot keep ") + kept);
        return;
    }
    // Removed only once the copy has succeeded; a failed copy returns earlier and leaves the
    // downloaded file where it was.
    QFile::remove(event.savedFile);
    showDocument(kept);
}

namespace {

// By its name, or by its content for a name that is a bare title: a PDF starts with "%PDF-"
// within its first kilobyte. A reply named as a PDF that is none stays for the PDF view to
// call unreadable, not for the system to open.
bool looksLikePdf(const QString &path)
{
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    // A file that can't be opened counts as no PDF and so goes to the system's opener.
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

} // namespace

// The PDF view shows PDFs; a document of another kind (a spreadsheet, a text) goes to the
// system's own opener, and only when that refuses too is the user told.
void CommercialDocumentsScene::showDocument(const QString &path)
{
    if (!looksLikePdf(path)) {
        if (!engine().opener().open(QUrl::fromLocalFile(path))) {
            AppLog::debugPrint(name(), QStringLiteral("DescargarDocumento"), QStringLiteral("no opener for ") + path);
            alert(QStringLiteral("download"), Lang::text(QStringLiteral("error_document_not_readable")));
        }
        return;
    }
    auto preview = std::make_unique<PdfView>(engine().stage(), previewArea());
    if (!preview->open(path)) {
        AppLog::debugPrint(name(), QStringLiteral("DescargarDocumento"), preview->errorText());
        alert(QStringLiteral("download"), Lang::text(QStringLiteral("error_document_not_readable")));
        return;
    }
    // Kept only after the file has opened; on failure the local view is destroyed on return and
    // m_preview stays as it was.
    m_preview = std::move(preview);
}

void CommercialDocumentsScene::closeProgress()
{
    m_progress.reset();
    // Lets the rows take presses again. Callers that need to know whether a download was running
    // must look before calling this.
    m_downloading = false;
}
