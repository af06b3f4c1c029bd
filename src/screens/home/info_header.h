#pragma once

#include "engine/display/text_object.h"

#include <QRectF>
#include <QString>

#include <functional>

struct AppState;
class Engine;
class GroupObject;

// The header of the information, contact and queries scenes: a white background over the
// safe area, the title bar with the back button (id "back") at its left and the title, and an
// optional small grey text at its right end.
namespace InfoHeader {

struct Look
{
    TextObject::Style titleStyle;
    bool centredTitle = false; // else just right of the back button
    QString rightText;         // small grey type at the right end
};

// Draws into `view`; returns the area under the line, down to the safe area's bottom.
QRectF draw(GroupObject &view, Engine &engine, const AppState &app, const QString &title, const Look &look,
            std::function<void()> onBack);

} // namespace InfoHeader
