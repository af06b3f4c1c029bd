#pragma once

#include "data/records_documents.h"
#include "engine/core/listeners.h"
#include "engine/core/scene.h"
#include "sync/commercial_document_file.h"

#include <QPointer>
#include <QRectF>

#include <memory>

struct ScreenContext;
class DownloadProgressBox;
class HttpTransfer;
class PdfView;
class TableView;
struct HttpEvent;

// The commercial documents `docscomerciales`: the back office's documents (a description and
// a file each). A press on a row downloads the file from the edition's web server while a
// progress box shows, keeps it in the temporary folder "documentoscomerciales" and shows it in
// the PDF view; the header's back button closes the view, or goes home.
//
// Only a 2xx answer counts as the document; a name from the back office that could reach
// another folder is refused. A change of screen size closes the progress box; the download
// goes on, and a document that arrives meanwhile is still kept and shown.
class CommercialDocumentsScene : public Scene
{
public:
    static constexpr int rowHeight = 40;
    static constexpr int backSlideMs = 250;
    static constexpr int timeoutMs = 60000;

    explicit CommercialDocumentsScene(const ScreenContext &context);
    ~CommercialDocumentsScene() override;

    // What is drawn, for the screen tests.
    TableView *table() const { return m_table; }
    QRectF backButtonRect() const { return m_backButton; }
    bool isDownloading() const { return m_downloading; }
    DownloadProgressBox *progressBox() const { return m_progress.get(); }
    PdfView *preview() const { return m_preview.get(); }

protected:
    void create(const SceneEvent &event) override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

private:
    void draw();
    void drawHeader(const QRectF &safe);
    void drawTable(const QRectF &area);
    void goBack();
    void download(const CommercialDocument &document);
    void transferEvent(const HttpEvent &event, const QString &localName);
    void finished(const HttpEvent &event, const QString &localName);
    void showDocument(const QString &path);
    void closeProgress();
    void alertNotDownloadable(const QString &localName);
    void alert(const QString &titleKey, const QString &message);
    QRectF previewArea() const;

    const ScreenContext &m_context;
    QList<CommercialDocument> m_documents;
    ListenerId m_resizeListener = 0;
    TableView *m_table = nullptr;
    QRectF m_backButton;
    bool m_downloading = false;
    std::unique_ptr<DownloadProgressBox> m_progress;
    CommercialDocumentFile::Progress m_estimate;
    std::unique_ptr<PdfView> m_preview;
    // Owns the transfers in flight: they end with the scene, never calling into it after.
    std::unique_ptr<QObject> m_transfers;
};
