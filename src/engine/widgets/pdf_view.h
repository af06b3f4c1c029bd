#pragma once

#include "engine/core/stage_widget_placement.h"

#include <QRectF>
#include <QString>

#include <memory>

class QPdfDocument;
class QPdfView;

// A PDF document shown over the stage, page after page, at a rectangle in content units that
// follows the stage's scale: the document previewer.
//
//     PdfView preview(stage, {0, 45, 320, 435});
//     if (!preview.open(path)) alerts.show(... preview.errorText() ...);
//
// open() reads the whole file before it returns; a file that is missing or not a PDF leaves
// the view empty and says why. Destroying the object removes the view; geometry and
// visibility are the placement's.
class PdfView : public StageWidgetPlacement
{
public:
    PdfView(Stage &stage, const QRectF &geometry);
    ~PdfView() override;
    PdfView(const PdfView &) = delete;
    PdfView &operator=(const PdfView &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const;
    QString errorText() const { return m_error; }
    int pageCount() const;
    int currentPage() const;
    void goToPage(int page);

    QPdfView *pdfView() const { return m_view; }

private:
    std::unique_ptr<QPdfDocument> m_document;
    QPdfView *m_view = nullptr;
    QString m_error;
};
