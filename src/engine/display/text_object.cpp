/*
 * Measures and draws text in a box that either fits one line or has a fixed wrap width. Changes to
 * text, style or wrap width go through relayout(), which caches the measured size; a colour change
 * only repaints. Measuring and painting share fontFor() and flags(), and must keep doing so for
 * the text to fit its box.
 */
#include "engine/display/text_object.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

TextObject::TextObject(GroupObject *parent, const QString &text, const Style &style, double wrapWidth)
    : DisplayObject(parent)
    , m_text(text)
    , m_style(style)
    , m_wrapWidth(wrapWidth)
{
    relayout();
}

void TextObject::setText(const QString &text)
{
    m_text = text;
    relayout();
}

void TextObject::setStyle(const Style &style)
{
    m_style = style;
    relayout();
}

void TextObject::setColor(const QColor &color)
{
    m_style.color = color;
    update();
}

void TextObject::setWrapWidth(double width)
{
    m_wrapWidth = width;
    relayout();
}

QFont TextObject::fontFor(const Style &style)
{
    QFont font(style.fontFamily);
    // Pixel sizes are content units here: the stage's scale enlarges them with everything else.
    font.setPixelSize(std::max(1, qRound(style.fontSize)));
    font.setBold(style.bold);
    return font;
}

double TextObject::measureWidth(const QString &text, const Style &style)
{
    return QFontMetricsF(fontFor(style)).horizontalAdvance(text);
}

int TextObject::flags(const Style &style, double wrapWidth)
{
    const int horizontal = int(style.alignment & Qt::AlignHorizontal_Mask);
    return horizontal | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
}

QSizeF TextObject::measureSize(const QString &text, const Style &style, double wrapWidth)
{
    const QFontMetricsF metrics(fontFor(style));
    if (wrapWidth <= 0)
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    // The huge height leaves room for as many lines as wrapping needs. The result keeps the full
    // wrap width so that alignment has a box to work in, and at least one line's height even for
    // empty text.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6), flags(style, wrapWidth), text);
    return QSizeF(wrapWidth, std::max(box.height(), metrics.height()));
}

// Word wrapping does not split a word, so a 230 unit word in a 200 unit box gives 30.
double TextObject::overflowWidth() const
{
    if (m_wrapWidth <= 0)
        return 0.0;
    const QFontMetricsF metrics(fontFor(m_style));
    const QRectF drawn = metrics.boundingRect(QRectF(0, 0, m_wrapWidth, 1e6), flags(m_style, m_wrapWidth), m_text);
    return std::max(0.0, drawn.width() - m_wrapWidth);
}

void TextObject::relayout()
{
    // Must come before m_size changes, since boundingRect() is derived from it.
    geometryWillChange();
    m_size = measureSize(m_text, m_style, m_wrapWidth);
    update();
}

void TextObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(fontFor(m_style));
    painter->setPen(m_style.color);
    painter->drawText(localBounds(), flags(m_style, m_wrapWidth), m_text);
}
