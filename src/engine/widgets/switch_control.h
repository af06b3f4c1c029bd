#pragma once

#include "engine/display/display_object.h"

#include <QColor>

#include <functional>

enum class SwitchStyle { OnOff, Radio, Checkbox };

// A switch the user turns on and off: a sliding on/off switch, a check box or a radio button.
//
//     auto *terms = new SwitchObject(&view, {.id = "terms", .style = SwitchStyle::Checkbox});
//     terms->setChangeHandler([](SwitchObject &box) { accepted = box.isOn(); });
//
// A tap flips an on/off switch or a check box. A tap turns a radio button on and turns off
// every other radio button of the same parent group, so one radio of a group is on at most;
// a tap on the radio that is on changes nothing. The change handler hears the user's changes
// only (for a radio group: the one turned on). setOn() from code sends no event, but a radio
// set on still turns its group's others off.
class SwitchObject : public DisplayObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString id;
        SwitchStyle style = SwitchStyle::OnOff;
        bool on = false;
        QSizeF size; // empty: the style's usual size
        QColor onColor = QColor(52, 199, 89);
    };
    using ChangeHandler = std::function<void(SwitchObject &control)>;

    SwitchObject(GroupObject *parent, const Options &options);

    QString id() const { return m_options.id; }
    SwitchStyle style() const { return m_options.style; }
    bool isOn() const { return m_options.on; }
    void setOn(bool on);
    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    QSizeF size() const override { return m_size; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    void userTapped();
    void turnOtherRadiosOff();

    Options m_options;
    QSizeF m_size;
    ChangeHandler m_onChange;
};
