#pragma once

#include "engine/display/display_object.h"

#include <QColor>
#include <QFont>

// A text in one font, size (content units) and colour. Without a width it is one line as wide
// as its text; with a width it wraps at word boundaries within it, aligned as asked.
class TextObject : public DisplayObject
{
    Q_OBJECT

public:
    struct Style
    {
        QString fontFamily = QStringLiteral("DejaVu Sans");
        double fontSize = 14.0;
        QColor color = Qt::black;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool bold = false;
    };

    TextObject(GroupObject *parent, const QString &text, const Style &style, double wrapWidth = 0.0);

    QString text() const { return m_text; }
    void setText(const QString &text);
    const Style &style() const { return m_style; }
    void setStyle(const Style &style);
    void setColor(const QColor &color);
    double wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double width);

    QSizeF size() const override { return m_size; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    static QFont fontFor(const Style &style);
    // How wide `text` is, on one line, in `style`: for shortening texts to fit.
    static double measureWidth(const QString &text, const Style &style);
    // The size `text` takes in `style`, wrapped within `wrapWidth` (0: one line): for rows
    // whose height follows their text.
    static QSizeF measureSize(const QString &text, const Style &style, double wrapWidth);

    // How far the drawn text reaches past its wrap width: a word wider than the width cannot be
    // wrapped and is drawn beyond its box. 0 when it fits, and for a one-line text, whose box is
    // its text.
    double overflowWidth() const;

private:
    void relayout();
    static int flags(const Style &style, double wrapWidth);

    QString m_text;
    Style m_style;
    double m_wrapWidth;
    QSizeF m_size;
};
