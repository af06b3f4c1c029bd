#pragma once

#include "engine/display/text_object.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class Engine;
class GroupObject;
class IconButton;
struct AppState;

// The one header every scene and overlay shows: a white bar the edition's bar height high with
// a one-unit black rule along its foot, the back button in the left slot, a title and picture
// buttons in the right slots (the first at the right end, the next to its left).
namespace TitleBar {

struct RightButton
{
    QString id{};
    QString image{};
    std::function<void()> action{};
    // For an icon drawn light, which the white bar would hide.
    std::optional<QColor> disc{};
};

struct Contents
{
    // No back button when empty.
    std::function<void()> onBack{};
    QString title{};
    // Centred on the bar when not given; else its left edge, from the bar's left.
    std::optional<double> titleLeft{};
    std::optional<TextObject::Style> titleStyle{};
    QList<RightButton> right{};
};

struct Drawn
{
    IconButton *back = nullptr;
    TextObject *title = nullptr;
    QList<IconButton *> right;
};

// The bar and its rule alone, taking every touch on it so nothing beneath reacts: for a
// header whose buttons are laid out by their own table.
void addBar(GroupObject &parent, const QRectF &bar);

// The bar with its slots filled.
Drawn add(GroupObject &parent, Engine &engine, const AppState &app, const QRectF &bar, const Contents &contents);

// The back button (the edition's `IMG_Back`, id "back") centred on `centre`, a bar-high square
// around a button-sized picture; on `disc` where it stands over something other than a bar.
IconButton *addBack(GroupObject &parent, Engine &engine, const AppState &app, QPointF centre,
                    std::function<void()> onBack, std::optional<QColor> disc = std::nullopt);

// Where the back button of a bar stands.
QPointF backCentre(const AppState &app, const QRectF &bar);

} // namespace TitleBar
