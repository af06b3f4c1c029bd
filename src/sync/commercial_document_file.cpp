#include "sync/commercial_document_file.h"

#include "app/file_safe_code.h"

#include <QFile>

namespace CommercialDocumentFile {

namespace {

std::optional<QString> lastLineExtension(const QString &linkFilePath)
{
    QFile file(linkFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = QString(*line).remove(QLatin1Char('\r'));
        if (trimmed.isEmpty())
            continue;
        const QString tail = trimmed.right(6);
        const qsizetype dot = tail.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return std::nullopt;
        return tail.mid(dot);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> linkLocalName(const QString &name, const QString &linkFilePath)
{
    const std::optional<QString> extension = lastLineExtension(linkFilePath);
    if (!extension)
        return std::nullopt;
    QString local = name;
    local.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    local.replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char(' '), QStringLiteral("%20"))
        .replace(QLatin1Char('('), QStringLiteral("%28"))
        .replace(QLatin1Char(')'), QStringLiteral("%29"))
        .replace(QChar(0x00F3), QStringLiteral("%F3"))
        .replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local.replace(QStringLiteral(".link"), *extension);
}

std::optional<QString> localName(const CommercialDocument &document, const QString &cachesDirectory)
{
    if (document.NOMBRE.isEmpty() || !FileSafeCode::isPlainFileName(document.NOMBRE))
        return std::nullopt;
    std::optional<QString> local = document.NOMBRE;
    if (document.NOMBRE.contains(QStringLiteral(".link")))
        local = linkLocalName(document.NOMBRE, cachesDirectory + QLatin1Char('/') + document.NOMBRE);
    if (!local || !FileSafeCode::isPlainFileName(*local))
        return std::nullopt;
    return local;
}

std::optional<QUrl> remoteUrl(const QString &editionUrl, const QString &fichero)
{
    if (fichero.isEmpty())
        return std::nullopt;
    QString path;
    for (const QString &segment : fichero.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")
            || FileSafeCode::holdsControlCharacter(segment))
            return std::nullopt;
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    QString base = editionUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QStringLiteral("/DocumentosComerciales") + path, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return url;
}

double Progress::fraction(qint64 received, qint64 announced)
{
    if (announced > 0)
        return qBound(0.0, double(received) / double(announced), 1.0);
    while (received >= estimate)
        estimate += step;
    return double(received) / double(estimate);
}

} // namespace CommercialDocumentFile
