#pragma once

#include "engine/display/group_object.h"
#include "engine/display/text_object.h"

#include <QColor>
#include <QPointer>

#include <functional>

class RectObject;

// A flat rectangular button with a centred label: while pressed its fill drops to 20 %
// opacity and its label to 50 %; a touch that ends on it presses it. Its anchor is its
// top-left corner.
class FlatButton : public GroupObject
{
    Q_OBJECT

public:
    FlatButton(GroupObject *parent, QSizeF size, const QString &label, const TextObject::Style &labelStyle,
               const QColor &fill);

    void setOnRelease(std::function<void()> onRelease) { m_onRelease = std::move(onRelease); }
    QString label() const;
    bool isPressed() const { return m_pressed; }

    QSizeF size() const override { return m_size; }

private:
    bool onTouch(const TouchEvent &event);
    void setPressed(bool pressed);

    QSizeF m_size;
    QColor m_fill;
    QColor m_labelColour;
    RectObject *m_background = nullptr;
    TextObject *m_label = nullptr;
    bool m_pressed = false;
    std::function<void()> m_onRelease;
};
