#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class Engine;
class GroupObject;
struct AppState;

// The catalogue's header: the white bar with its line, the back button at the left, and the
// buttons at the right, laid out right to left from one table, each two button widths left of
// the one before (closer on a phone too narrow for a full header). The view chooser's place at
// the right end is kept whenever the edition offers more than one view, so the others stand
// where they will stay.
namespace CatalogueHeader {

// The most places the header fills: the view chooser, the cart and six buttons.
inline constexpr int maxSlots = 8;

// The centre of the right-hand button in place `slot` (0 at the right end) of the bar.
QPointF slotCentre(const AppState &app, const QRectF &bar, int slot);
// The first place after the view chooser's.
int firstSlot(const AppState &app);

struct Button
{
    QString id;
    QString icon;
    std::function<bool()> shown;
    std::function<void()> action;
};

// Draws the shown buttons of `buttons`, in order, from place `slot` leftwards.
void addButtons(GroupObject &parent, Engine &engine, const AppState &app, const QRectF &bar, int slot,
                const QList<Button> &buttons);

} // namespace CatalogueHeader
