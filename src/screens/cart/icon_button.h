#pragma once

#include "ui/flat_button.h"

#include <QRectF>
#include <QString>

#include <functional>

class ButtonObject;
class Engine;

// A flat button showing a resource picture fitted into its rectangle; it acts on touch end. An
// edition's picture that cannot be read leaves `fallback` as the button's label, so the control
// never disappears.
FlatButton *makeIconButton(GroupObject *parent, Engine &engine, QRectF rect, const QString &resource,
                           const QString &fallback, std::function<void()> onRelease);

// A picture button of the cart (its bar, its toolbar, the delivery line) filling `rect`, on a
// clear tile. `onPress` runs as the touch begins, `onRelease` as it ends.
ButtonObject *makeCartButton(GroupObject *parent, Engine &engine, const QString &id, const QString &image, QRectF rect,
                             std::function<void()> onPress, std::function<void()> onRelease);
