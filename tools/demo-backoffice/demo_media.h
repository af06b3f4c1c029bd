#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

// Pictures and documents of the demo edition, drawn rather than copied from anywhere: product
// thumbnails, home banners, category, coupon and product-type images, and small PDF
// documents. Drawing needs a QGuiApplication (fonts); the pictures depend only on their
// arguments.
namespace DemoMedia {

// A product photo stand-in: a tinted card with the article's description and code.
QByteArray thumbnailJpeg(const QString &code, const QString &description, const QColor &colour);
// A plain picture of shapes in a colour, for highlights and banners (the app draws their captions).
QByteArray bannerJpeg(const QColor &colour, QSize size);
// A square badge with a short text, for categories, coupons and product types.
QByteArray badgePng(const QString &text, const QColor &colour);
// A one-page PDF with a title and a few lines of text.
QByteArray pdfDocument(const QString &title, const QStringList &lines);

// The colour that stands for a family in every picture of it.
QColor familyColour(const QString &familyCode);
// The label colour the app gives a product type's number.
QColor productTypeColour(int number);

} // namespace DemoMedia
