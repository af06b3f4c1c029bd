#pragma once

#include "ui/flat_button.h"

#include <QRectF>
#include <QString>

#include <functional>

class Engine;

// A flat button showing a resource picture fitted into its rectangle; it acts on touch end. An
// edition's picture that cannot be read leaves `fallback` as the button's label, so the control
// never disappears.
FlatButton *makeIconButton(GroupObject *parent, Engine &engine, QRectF rect, const QString &resource,
                           const QString &fallback, std::function<void()> onRelease);
