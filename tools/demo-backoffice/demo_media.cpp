/*
 * Paints the demo's pictures and PDF pages in memory and returns them as encoded bytes, leaving
 * storage to the caller. The picture functions paint a QImage, end the painter and pass the image
 * to one shared encoder, while the PDF function paints straight into a buffer. Callers pick the
 * colour first, through the family or product type lookup. Nothing is kept between calls.
 */
#include "demo_media.h"

#include "data/readers_articles.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace DemoMedia {
namespace {

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Sizes are in pixels, not points, so text fills the same part of a picture whatever the screen's
// resolution.
QFont font(int pixelSize, bool bold)
{
    QFont result(QStringLiteral("DejaVu Sans"));
    result.setPixelSize(pixelSize);
    result.setBold(bold);
    return result;
}

} // namespace

QColor familyColour(const QString &familyCode)
{
    if (familyCode == QLatin1String("BEB"))
        return QColor(52, 152, 219);
    if (familyCode == QLatin1String("SEC"))
        return QColor(211, 145, 62);
    if (familyCode == QLatin1String("LAC"))
        return QColor(120, 170, 200);
    if (familyCode == QLatin1String("CON"))
        return QColor(41, 98, 155);
    if (familyCode == QLatin1String("LIM"))
        return QColor(39, 174, 96);
    if (familyCode == QLatin1String("DES"))
        return QColor(142, 68, 173);
    // Codes outside the six above land here, so a home picture whose target is not a family still
    // gets a colour.
    return QColor(18, 187, 184);
}

QColor productTypeColour(int number)
{
    // The leading :: picks the app's global function; without it this one would call itself
    // without end.
    return ::productTypeColour(number);
}

QByteArray thumbnailJpeg(const QString &code, const QString &description, const QColor &colour)
{
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.lighter(150));
    painter.drawRoundedRect(QRectF(12, 12, 136, 100), 14, 14);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(80, 56), 30, 30);
    painter.setPen(Qt::black);
    painter.setFont(font(12, false));
    // Two lines hold some 40 characters: a longer name ends in an ellipsis, never mid-word.
    QString shown = description;
    if (shown.size() > 40) {
        // A 45-character name is cut to 39, then back to its last space, so with the ellipsis it
        // has at most 40. With no space, left(-1) keeps all 39.
        shown.truncate(39);
        shown = shown.left(shown.lastIndexOf(u' ')).trimmed() + QChar(0x2026);
    }
    painter.drawText(QRectF(6, 114, 148, 30), Qt::AlignCenter | Qt::TextWordWrap, shown);
    painter.setFont(font(10, true));
    painter.drawText(QRectF(6, 144, 148, 14), Qt::AlignCenter, code);
    painter.end();
    return encoded(image, "JPG", 80);
}

QByteArray bannerJpeg(const QColor &colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.lighter(130));
    // At 640 x 384 the centre is (544, 115.2) and the radius 230.4, so the circle is clipped at
    // the top and right edges.
    painter.drawEllipse(QPointF(size.width() * 0.85, size.height() * 0.3), size.height() * 0.6, size.height() * 0.6);
    painter.end();
    return encoded(image, "JPG", 85);
}

QByteArray badgePng(const QString &text, const QColor &colour)
{
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(4, 4, 192, 192), 28, 28);
    painter.setPen(Qt::white);
    painter.setFont(font(22, true));
    painter.drawText(QRectF(10, 10, 180, 180), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.end();
    return encoded(image, "PNG");
}

QByteArray pdfDocument(const QString &title, const QStringList &lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer, which completes the PDF, before the bytes are
        // returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("demo-backoffice"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(font(22, true));
        painter.drawText(QPointF(50, 80), title);
        painter.setFont(font(12, false));
        qreal y = 120;
        // Baselines fall at 120, 140, 160 and so on, in points at 72 dpi. Lines are neither
        // wrapped nor carried to a new page, so the text must fit one page.
        for (const QString &line : lines) {
            painter.drawText(QPointF(50, y), line);
            y += 20;
        }
        painter.end();
    }
    return bytes;
}

} // namespace DemoMedia
