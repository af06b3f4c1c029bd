#pragma once

#include "ui/flat_button.h"

#include <QRectF>
#include <QString>

#include <functional>

class Engine;

// A flat button showing a resource picture fitted into its rectangle; it acts on touch end.
FlatButton *makeIconButton(GroupObject *parent, Engine &engine, QRectF rect, const QString &resource,
                           std::function<void()> onRelease);
