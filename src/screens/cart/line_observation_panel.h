#pragma once

#include "app/app_state.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class Engine;
class GroupObject;
class TextField;
class TextObject;

// popupEditObservacion's panel: drawn over the cart scene (not an overlay), a title, the bytes
// left, a native text box holding the line's observation and a Save button. The text is cut
// to its byte limit as it is typed. Save hands the text on; a touch on the backdrop dismisses
// it without saving. The owner removes it by destroying it.
class LineObservationPanel
{
public:
    struct Callbacks
    {
        std::function<void(const QString &text)> save;
        std::function<void()> dismiss;
    };

    LineObservationPanel(Engine &engine, const AppState &app, GroupObject &parent, const QString &observation,
                         int byteLimit, Callbacks callbacks);
    ~LineObservationPanel();
    LineObservationPanel(const LineObservationPanel &) = delete;
    LineObservationPanel &operator=(const LineObservationPanel &) = delete;

    TextField *textBox() const { return m_box.get(); }
    QString bytesLeftText() const;
    QRectF saveRect() const { return m_saveRect; }
    QRectF panelRect() const { return m_panelRect; }

private:
    void draw(GroupObject &parent, const QString &observation);
    void onEdited(const QString &text);

    Engine &m_engine;
    const AppState &m_app;
    int m_byteLimit;
    Callbacks m_callbacks;
    QPointer<GroupObject> m_layer;
    QPointer<TextObject> m_bytesLeft;
    std::unique_ptr<TextField> m_box;
    QRectF m_saveRect;
    QRectF m_panelRect;
};
