#pragma once

#include "app/app_state.h"
#include "engine/display/text_object.h"

#include <QColor>
#include <QRectF>

class Stage;

// The few drawing facts every overlay of the kit shares: the edition's typeface at a size,
// its colours as Qt colours, and the screen rectangles overlays lay themselves out in.
namespace UiStyle {

// A text style in the edition's regular typeface.
TextObject::Style text(const AppState &app, double size, const QColor &color = Qt::black);
// The size of row texts in lists and menus, on phones and tablets alike.
double rowTextSize(const AppState &app);
QColor color(const Colour &colour, double alpha = 1.0);

// The safe area (free of notches and bars) and the whole window, in content units.
QRectF safeArea(const Stage &stage);
QRectF wholeScreen(const Stage &stage);

} // namespace UiStyle
