#pragma once

#include "app/app_state.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/spinner.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Engine;
class GroupObject;
class TextObject;
class SceneBusyIndicator;

// The busy indicator (ActivityIndicator): a dark rounded box with a spinner and a text, drawn
// above every scene and overlay, that swallows touches on itself only.
//
// One ActivityIndicator lives beside the AppState. It also carries the app's one busy switch,
// setBusyIndicator(on/off), which any module may flip: what it does is the handler that the
// scene which last showed the indicator installed (SceneBusyIndicator below), so switching off
// from anywhere removes that scene's indicator.
//
//     SceneBusyIndicator busy(indicator);       // a scene's member
//     busy.show();                              // MostraIndicator: install, then switch on
//     indicator.setBusyIndicator(false);        // e.g. the order sending, when it is done
class ActivityIndicator
{
public:
    // What `create` returns: owns the box and the spinner; destroy() (or its end) also removes
    // the module's text item. A second destroy() does nothing.
    class Handle
    {
    public:
        ~Handle();
        Handle(const Handle &) = delete;
        Handle &operator=(const Handle &) = delete;

        void destroy();
        bool isDestroyed() const { return !m_box; }
        RoundedRectObject *box() const { return m_box; }
        SpinnerObject *spinner() const { return m_spinner; }

    private:
        friend class ActivityIndicator;
        explicit Handle(ActivityIndicator &module)
            : m_module(module)
        {
        }

        ActivityIndicator &m_module;
        QPointer<RoundedRectObject> m_box;
        QPointer<SpinnerObject> m_spinner;
    };

    ActivityIndicator(Engine &engine, const AppState &app);
    ~ActivityIndicator();
    ActivityIndicator(const ActivityIndicator &) = delete;
    ActivityIndicator &operator=(const ActivityIndicator &) = delete;

    // new: draws the indicator with the text timmer_loading_progress and returns its handle.
    std::unique_ptr<Handle> create();
    // Replaces the text item by one showing `text`, same place and style; nothing when no
    // indicator text is on screen.
    void setText(const QString &text);
    // The text item on screen, or nullptr.
    TextObject *textItem() const { return m_text; }
    // Whether a box is on screen, whichever scene's it is.
    bool isShowing() const;

    // The busy switch. Nothing visible happens before a scene has installed its handler.
    void setBusyIndicator(bool on);
    SceneBusyIndicator *installedHandler() const { return m_handler; }

    static constexpr double boxSize = 80;
    static constexpr double spinnerSize = 30;

private:
    friend class SceneBusyIndicator;
    void install(SceneBusyIndicator *handler) { m_handler = handler; }
    void uninstall(SceneBusyIndicator *handler);
    QPointF boxCentre() const;
    void drawText(const QString &text);
    void removeText();

    Engine &m_engine;
    const AppState &m_app;
    QPointer<GroupObject> m_layer;
    QPointer<TextObject> m_text;
    SceneBusyIndicator *m_handler = nullptr;
};

// One scene's part of the busy pattern: its handle slot and the show-busy routine.
// The handler it installs makes one indicator when switched on with an empty slot, removes it
// when switched off, and does nothing otherwise. Its end removes its indicator and, if its
// handler is still installed, leaves the switch doing nothing.
class SceneBusyIndicator
{
public:
    explicit SceneBusyIndicator(ActivityIndicator &module);
    ~SceneBusyIndicator();
    SceneBusyIndicator(const SceneBusyIndicator &) = delete;
    SceneBusyIndicator &operator=(const SceneBusyIndicator &) = delete;

    // MostraIndicator: installs this scene's handler on the switch and switches it on; the
    // text shown after `new` is `text`, timmer_loading_progress when none is given.
    void show(const QString &text = QString());
    // The handler itself.
    void handle(bool on);
    bool isShowing() const { return m_slot != nullptr; }

private:
    ActivityIndicator &m_module;
    std::unique_ptr<ActivityIndicator::Handle> m_slot;
    QString m_text;
};
