#pragma once

#include "data/records_documents.h"

#include <QString>
#include <QUrl>

#include <optional>

// Where a commercial document comes from and where it is kept on the device.
namespace CommercialDocumentFile {

// The folder of the temporary directory that keeps the downloaded documents.
inline const QString folderName = QStringLiteral("documentoscomerciales");

// PreparaFile: the local name of a link document: NOMBRE without line ends, with "%", blank,
// "(", ")", "ó" and backslash encoded or turned, in that order, and ".link" replaced by the
// extension of the link file's last line (the text from the first dot among its last six
// characters). None when the link file cannot be read or gives no extension.
std::optional<QString> linkLocalName(const QString &name, const QString &linkFilePath);

// The document's local name: NOMBRE, or linkLocalName() for a name holding ".link" (its link
// file in `cachesDirectory`). None when there is no name, or when the name could reach another
// folder (a separator, "." or "..", a control character).
std::optional<QString> localName(const CommercialDocument &document, const QString &cachesDirectory);

// The document's address on the edition's web server: URL, "DocumentosComerciales/" and
// FICHERO, each of its "/"-separated segments percent-encoded. None when FICHERO is empty, a
// segment is "." or "..", or the base is no http(s) address.
std::optional<QUrl> remoteUrl(const QString &editionUrl, const QString &fichero);

// The progress of a download whose size may not be announced: the fraction shown and the
// estimate in force. Without a size the estimate starts at 999,999 bytes and grows by as much
// each time the bytes received reach it.
struct Progress
{
    static constexpr qint64 step = 999999;
    qint64 estimate = step;

    double fraction(qint64 received, qint64 announced);
};

} // namespace CommercialDocumentFile
