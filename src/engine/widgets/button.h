#pragma once

#include "engine/display/group_object.h"
#include "engine/display/text_object.h"

#include <functional>

class ImageObject;
class RoundedRectObject;

// A push button: a label over a (rounded) rectangle, or a picture, with a default look and an
// "over" look shown while a finger is down on it.
//
//     auto *back = new ButtonObject(&view, {.id = "back", .size = {40, 40},
//                                           .defaultImage = "images/left_arrow-64-ios.png"});
//     back->setReleaseHandler([](ButtonObject &) { ... });
//
// A press calls the press handler and shows the over look; the button keeps the touch. The
// over look follows the finger out of the button and back in; a release inside calls the
// release handler, a release outside calls nothing. A touch that drags inside a scroll view
// is handed to the scroll view (no release follows). A disabled button takes no touches.
class ButtonObject : public GroupObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString id;
        QSizeF size{100, 40};
        QString label;
        TextObject::Style labelStyle;
        QColor overLabelColor = QColor(0, 0, 0, 128);
        QColor fillColor = Qt::transparent;
        QColor overFillColor = Qt::transparent;
        QColor strokeColor = Qt::transparent;
        double strokeWidth = 0.0;
        double cornerRadius = 0.0;
        // Pictures (files or ":/" resources) stretched to the button's size; the over picture
        // falls back to the default one.
        QString defaultImage;
        QString overImage;
    };
    using Handler = std::function<void(ButtonObject &button)>;

    ButtonObject(GroupObject *parent, const Options &options);

    QString id() const { return m_options.id; }
    QString label() const;
    void setLabel(const QString &label);
    void setLabelColor(const QColor &color);
    bool isOver() const { return m_over; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setPressHandler(Handler handler) { m_onPress = std::move(handler); }
    void setReleaseHandler(Handler handler) { m_onRelease = std::move(handler); }

    QSizeF size() const override { return m_options.size; }
    QRectF localBounds() const override;
    bool containsStagePoint(QPointF stagePoint) const override;

private:
    bool touched(const TouchEvent &event);
    void setOver(bool over);
    void call(const Handler &handler);

    Options m_options;
    RoundedRectObject *m_frame = nullptr;
    ImageObject *m_defaultImage = nullptr;
    ImageObject *m_overImage = nullptr;
    TextObject *m_label = nullptr;
    Handler m_onPress;
    Handler m_onRelease;
    bool m_over = false;
    bool m_enabled = true;
    bool m_tracking = false;
};
