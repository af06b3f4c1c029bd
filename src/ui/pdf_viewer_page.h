#pragma once

#include "engine/platform/directories.h"

#include <QString>
#include <QStringList>

#include <memory>

class Engine;
class WebPopup;

// Shows a PDF shipped among the resources in a web popup, through a small HTML page made from
// the resource template "pdf_viewer_template.html" (PdfUtils). The PDF and its page are put
// side by side in the temporary folder: "<name>" and "<name>.html".
//
// File names are plain names of the resource folder: a name with a separator, "." or ".."
// is refused (false, nothing written), as is a missing resource.
namespace PdfViewerPage {

enum class Overwrite { No, Yes };

inline const QString templateFileName = QStringLiteral("pdf_viewer_template.html");
inline const QString fileNameMarker = QStringLiteral("##pdf_file_name##");
inline const QString heightMarker = QStringLiteral("##html_obj_height##");

// copyToDocumentsDirectory: copies the resource `fileName` whole into the temporary folder
// under the same name when it is not there yet, or always with Overwrite::Yes. True when the
// file is there afterwards.
bool copyToTemporary(const Directories &directories, const QString &fileName, Overwrite overwrite = Overwrite::No);

// copyTemplate: when the target is missing from the temporary folder (or with Overwrite::Yes),
// writes the resource `sourceName` with every occurrence of each marker replaced, in list
// order, by the text at the same place of `replacements` (plain text, no patterns). An
// existing target is kept as it is otherwise. True when the target is there afterwards.
bool copyTemplate(const Directories &directories, const QString &sourceName, const QString &targetName,
                  const QStringList &markers, const QStringList &replacements, Overwrite overwrite = Overwrite::No);

// makeViewerPage: the page of `pdfFileName` (its name plus ".html") with the file name and
// the document height filled in; a page made before is reused, height and all. Returns the
// page's name, "" on failure. The name goes into the page percent-encoded, as an address.
QString makeViewerPage(const Directories &directories, const QString &pdfFileName, double htmlObjHeight);

// Whether `name` is a plain file name: not empty, no "/" or "\\", not "." or "..".
bool isPlainFileName(const QString &name);

} // namespace PdfViewerPage

// displayPdfFile / closePdfFile: the PDF's page in a web popup at the left edge, `webViewY`
// from the top, as wide and as high as the content area, on a background.
class PdfViewer
{
public:
    explicit PdfViewer(Engine &engine);
    ~PdfViewer();

    // False (and an error report) when the PDF or its page could not be made.
    bool display(const QString &pdfFileName, double documentHeight, double webViewY);
    void close();
    WebPopup &popup() const { return *m_popup; }

private:
    Engine &m_engine;
    std::unique_ptr<WebPopup> m_popup;
};
