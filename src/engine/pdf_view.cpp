/*
 * Shows a PDF by joining a QPdfDocument, which loads the pages, to a QPdfView that draws them, and
 * leaves position and visibility to a StageWidgetPlacement. The constructor ties the three
 * together once, so opening and closing afterwards touch only the document and the view follows
 * it. Page counts and jumps depend on the document being ready.
 */
#include "engine/pdf_view.h"

#include "engine/stage_widget_placement.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

#include <algorithm>

namespace {
QString describe(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None: return {};
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("file not found");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("not a PDF file");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("the file is protected by a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("unsupported protection");
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::Unknown: break;
    }
    return QStringLiteral("unreadable file");
}
} // namespace

PdfView::PdfView(Stage &stage, const QRectF &geometry)
    : m_document(std::make_unique<QPdfDocument>())
    , m_view(new QPdfView)
{
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document.get());
    m_placement = std::make_unique<StageWidgetPlacement>(stage, m_view, geometry);
}

PdfView::~PdfView()
{
    // The view goes first: it must not outlive the document it shows.
    m_placement.reset();
}

bool PdfView::open(const QString &path)
{
    // Cleared only here: after a failed open, close() leaves the text in place until the next
    // attempt.
    m_error.clear();
    const QPdfDocument::Error error = m_document->load(path);
    if (error == QPdfDocument::Error::None)
        return true;
    m_error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), describe(error));
    // Drops what the failed load left, so isOpen() is false and pageCount() is 0 even if another
    // document was showing before.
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
    // Without a page, the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (pageCount() == 0)
        return;
    // Pages count from 0: with 5 pages, 9 goes to 4 and -3 to 0. Passing the current zoom back
    // keeps the jump from changing it.
    m_view->pageNavigator()->jump(std::clamp(page, 0, pageCount() - 1), {}, m_view->pageNavigator()->currentZoom());
}

QRectF PdfView::geometry() const
{
    return m_placement->geometry();
}

void PdfView::setGeometry(const QRectF &geometry)
{
    m_placement->setGeometry(geometry);
}

void PdfView::setVisible(bool visible)
{
    m_placement->setVisible(visible);
}
