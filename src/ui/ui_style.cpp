#include "ui/ui_style.h"

#include "engine/core/stage.h"

namespace UiStyle {

TextObject::Style text(const AppState &app, double size, const QColor &color)
{
    TextObject::Style style;
    style.fontFamily = app.fontRegular;
    style.fontSize = size;
    style.color = color;
    return style;
}

double rowTextSize(const AppState &)
{
    // A tablet's content area is scaled up less than its pixels grow, so a smaller size
    // there reads as too small; one size keeps rows readable on both.
    return 12.0;
}

QColor color(const Colour &colour, double alpha)
{
    return QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue), float(alpha));
}

QRectF safeArea(const Stage &stage)
{
    return stage.safeArea();
}

QRectF wholeScreen(const Stage &stage)
{
    return stage.screen();
}

} // namespace UiStyle
