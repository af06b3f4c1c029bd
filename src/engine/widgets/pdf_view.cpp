/*
 * Shows a PDF through a QPdfView placed over the stage, fed by a QPdfDocument that this object
 * owns. open() loads the document and records an error text on failure; page count and navigation
 * then depend on whether the document is ready.
 */
#include "engine/widgets/pdf_view.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

#include <algorithm>

namespace {
QString describe(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None:
        return {};
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("file not found");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("not a PDF file");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("the file is protected by a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("unsupported protection");
    // These two share the general text after the switch; each other failure returns its own.
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::Unknown:
        break;
    }
    return QStringLiteral("unreadable file");
}
} // namespace

PdfView::PdfView(Stage &stage, const QRectF &geometry)
    : StageWidgetPlacement(stage, new QPdfView, geometry)
    , m_document(std::make_unique<QPdfDocument>())
    , m_view(static_cast<QPdfView *>(widget()))
{
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document.get());
}

PdfView::~PdfView()
{
    // The document goes before the view (with the placement): the view must let go of it.
    m_view->setDocument(nullptr);
}

bool PdfView::open(const QString &path)
{
    // Cleared first, so a successful open() leaves no text from an earlier failure.
    m_error.clear();
    const QPdfDocument::Error error = m_document->load(path);
    if (error == QPdfDocument::Error::None)
        return true;
    m_error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), describe(error));
    // Resets the document after the failed load, so the view has no pages to show.
    m_document->close();
    return false;
}

void PdfView::close()
{
    m_document->close();
}

bool PdfView::isOpen() const
{
    return m_document->status() == QPdfDocument::Status::Ready;
}

int PdfView::pageCount() const
{
    return isOpen() ? m_document->pageCount() : 0;
}

int PdfView::currentPage() const
{
    return m_view->pageNavigator()->currentPage();
}

void PdfView::goToPage(int page)
{
    // Without pages the upper bound below would be -1, and std::clamp needs low <= high. Pages
    // count from 0: with 10 pages, a request for 12 goes to 9.
    if (pageCount() == 0)
        return;
    m_view->pageNavigator()->jump(std::clamp(page, 0, pageCount() - 1), {}, m_view->pageNavigator()->currentZoom());
}
