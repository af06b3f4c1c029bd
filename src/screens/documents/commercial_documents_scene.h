#pragma once

#include "data/records_documents.h"
#include "sync/commercial_document_file.h"
#include "ui/screen_scene.h"

#include <QRectF>

#include <memory>

class DownloadProgressBox;
class HttpTransfer;
class PdfView;
class TableView;
struct HttpEvent;

// The commercial documents `docscomerciales`: the back office's documents (a description and
// a file each). A press on a row downloads the file from the edition's web server while a
// progress box shows, keeps it in the temporary folder "documentoscomerciales" and shows it in
// the PDF view, or hands a file of another kind to the system's opener; the header's back
// button closes the view, or goes home.
//
// Only a 2xx answer counts as the document; a name from the back office that could reach
// another folder is refused. A change of screen size closes the progress box; the download
// goes on, and a document that arrives meanwhile is still kept and shown. Leaving the scene
// ends a download under way.
class CommercialDocumentsScene : public ScreenScene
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
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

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
    void endDownload();
    void alertNotDownloadable(const QString &localName);
    void alert(const QString &titleKey, const QString &message);
    QRectF previewArea() const;

    QList<CommercialDocument> m_documents;
    TableView *m_table = nullptr;
    QRectF m_backButton;
    bool m_downloading = false;
    std::unique_ptr<DownloadProgressBox> m_progress;
    CommercialDocumentFile::Progress m_estimate;
    std::unique_ptr<PdfView> m_preview;
    // Owns the transfer in flight: it ends as the scene leaves.
    std::unique_ptr<QObject> m_transfers;
};
