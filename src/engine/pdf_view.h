#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class QPdfDocument;
class QPdfView;
class Stage;
class StageWidgetPlacement;

// A PDF document shown over the stage, page after page, at a rectangle in content units that
// follows the stage's scale: the document previewer.
//
//     PdfView preview(stage, {0, 45, 320, 435});
//     if (!preview.open(path)) alerts.show(... preview.errorText() ...);
//
// open() reads the whole file before it returns; a file that is missing or not a PDF leaves
// the view empty and says why. Destroying the object removes the view.
class PdfView
{
public:
    PdfView(Stage &stage, const QRectF &geometry);
    ~PdfView();
    PdfView(const PdfView &) = delete;
    PdfView &operator=(const PdfView &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const;
    QString errorText() const { return m_error; }
    int pageCount() const;
    int currentPage() const;
    void goToPage(int page);

    QRectF geometry() const;
    void setGeometry(const QRectF &geometry);
    void setVisible(bool visible);

    QPdfView *widget() const { return m_view; }

private:
    std::unique_ptr<QPdfDocument> m_document;
    QPdfView *m_view = nullptr;
    std::unique_ptr<StageWidgetPlacement> m_placement;
    QString m_error;
};
