/*
 * Prepares a PDF resource and an HTML page for it in the temporary folder, then shows the page in
 * a web popup. Both files go through copyResource(), which checks names, skips existing targets
 * and writes the transformed bytes. PdfViewer::display() copies the PDF first and makes the page
 * only if that succeeded; an empty page name stands for failure at either step.
 */
#include "ui/pdf_viewer_page.h"

#include "app/log.h"
#include "app/value_conversions.h"
#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/stage.h"
#include "engine/platform/directories.h"
#include "engine/platform/whole_file.h"
#include "engine/widgets/web_popup.h"

#include <QFile>
#include <QUrl>

#include <functional>

namespace PdfViewerPage {
namespace {

QString temporaryPath(const Directories &directories, const QString &name)
{
    return directories.filePath(Directories::Base::Temporary, name);
}

void report(const QString &function, const QString &message)
{
    AppLog::debugPrint(QStringLiteral("PdfUtils"), function, message);
}

// Written under a temporary name and renamed, so a failed write never leaves half a file.
bool readResource(const Directories &directories, const QString &name, QByteArray &bytes)
{
    QFile file(directories.filePath(Directories::Base::Resource, name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

} // namespace

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".")
        && name != QLatin1String("..");
}

namespace {

// Copies a resource into the temporary folder through `transform`, unless the target is
// there already and may not be overwritten.
bool copyResource(const Directories &directories, const QString &function, const QString &sourceName,
                  const QString &targetName, Overwrite overwrite,
                  const std::function<QByteArray(const QByteArray &)> &transform)
{
    // Both names are checked before a path is built from either, so the target stays directly in
    // the temporary folder.
    if (!isPlainFileName(sourceName) || !isPlainFileName(targetName)) {
        report(function, QStringLiteral("refused file name ") + targetName);
        return false;
    }
    const QString target = temporaryPath(directories, targetName);
    // An existing target counts as success at once: the source isn't opened and the contents
    // aren't compared, so a missing resource goes unnoticed here.
    if (overwrite == Overwrite::No && QFile::exists(target))
        return true;
    QByteArray bytes;
    if (!readResource(directories, sourceName, bytes)) {
        report(function, QStringLiteral("missing resource ") + sourceName);
        return false;
    }
    if (!WholeFile::write(target, transform(bytes))) {
        report(function, QStringLiteral("cannot write ") + targetName);
        return false;
    }
    return true;
}

} // namespace

bool copyToTemporary(const Directories &directories, const QString &fileName, Overwrite overwrite)
{
    // The transform hands the bytes back unchanged, with no text decoding, as a binary file needs.
    // The function name passed along is used only in log messages.
    return copyResource(directories, QStringLiteral("copyToDocumentsDirectory"), fileName, fileName, overwrite,
                        [](const QByteArray &bytes) { return bytes; });
}

bool copyTemplate(const Directories &directories, const QString &sourceName, const QString &targetName,
                  const QStringList &markers, const QStringList &replacements, Overwrite overwrite)
{
    // Capturing by reference works because copyResource() calls the transform before it returns
    // and doesn't keep it.
    return copyResource(directories, QStringLiteral("copyTemplate"), sourceName, targetName, overwrite,
                        [&](const QByteArray &bytes) {
                            // Decoding and encoding again suits UTF-8 text only; other bytes would
                            // not survive the round trip.
                            QString page = QString::fromUtf8(bytes);
                            // Markers are replaced one after another over the whole page, so a
                            // later marker is also found in text that an earlier one put in.
                            // value() gives an empty string when the replacements run out: with
                            // two markers and one replacement, the second marker is simply
                            // removed.
                            for (qsizetype index = 0; index < markers.size(); ++index)
                                page.replace(markers[index], replacements.value(index));
                            return page.toUtf8();
                        });
}

QString makeViewerPage(const Directories &directories, const QString &pdfFileName, double htmlObjHeight)
{
    // The bare name has to be checked here, since adding the suffix would hide a bad one: ".."
    // becomes "...html", which isPlainFileName() accepts.
    if (!isPlainFileName(pdfFileName))
        return {};
    const QString pageName = pdfFileName + QStringLiteral(".html");
    // "price list.pdf" becomes "price%20list.pdf". A "#" turns into "%23", so the name can't bring
    // in a height marker for the second replacement to hit.
    const QString address = QString::fromUtf8(QUrl::toPercentEncoding(pdfFileName));
    const bool made = copyTemplate(directories, templateFileName, pageName, {fileNameMarker, heightMarker},
                                   {address, Values::valueText(htmlObjHeight)});
    return made ? pageName : QString();
}

} // namespace PdfViewerPage

PdfViewer::PdfViewer(Engine &engine)
    : m_engine(engine)
    , m_popup(std::make_unique<WebPopup>(engine.stage(), engine.errors()))
{
}

// Defined here because the header only declares WebPopup, and unique_ptr needs the complete type
// to delete it.
PdfViewer::~PdfViewer() = default;

bool PdfViewer::display(const QString &pdfFileName, double documentHeight, double webViewY)
{
    using namespace PdfViewerPage;
    const Directories &directories = m_engine.directories();
    const QString page = copyToTemporary(directories, pdfFileName)
        ? makeViewerPage(directories, pdfFileName, documentHeight)
        : QString();
    if (page.isEmpty()) {
        // The cause was logged by report() if copyResource() failed; this goes to the engine's
        // error hook and names only the PDF.
        m_engine.errors().report(QStringLiteral("displayPdfFile: cannot show ") + pdfFileName);
        return false;
    }
    const QSizeF content = m_engine.stage().contentSize();
    WebPopup::Options options;
    options.geometry = QRectF(0, webViewY, content.width(), content.height());
    options.background = true;
    // The page is named relative to the temporary folder, where the PDF lies beside it.
    return m_popup->showFile(page, m_engine.directories().path(Directories::Base::Temporary), options);
}

void PdfViewer::close()
{
    m_popup->close();
}
