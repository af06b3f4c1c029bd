#pragma once

#include "engine/core/callback_owner.h"
#include "engine/core/clock.h"
#include "engine/platform/device_info.h"
#include "engine/platform/directories.h"
#include "engine/platform/preferences.h"

#include <QSize>

#include <memory>
#include <optional>

class Alerts;
class ErrorHook;
class Graveyard;
class IdleTimer;
class MailComposer;
class KeyEvents;
class SceneManager;
class Stage;
class SystemEvents;
class SystemOpener;
class TextInput;
class Timers;
class Transitions;

// The engine: one object that owns the clock, the stage, the scene manager and the platform
// services, handed by reference to whatever needs them. Nothing of it is global.
//
// Engine::forApp() is the real thing: a real clock on Qt's event loop, native alerts and text
// inputs, Qt's application states as system events, the platform's standard directories.
// Tests use TestEngine (test_engine.h): the same engine with a virtual clock, scripted alerts
// and text inputs, and directories rooted in a temporary folder.
class Engine
{
public:
    struct Services
    {
        std::unique_ptr<Alerts> alerts;
        std::unique_ptr<TextInput> textInput;
        std::unique_ptr<SystemOpener> opener;
        std::unique_ptr<MailComposer> mail;
    };

    static std::unique_ptr<Engine> forApp(QSize windowSize);

    Engine(Clock::Mode clockMode, QSize windowSize, const Directories &directories);
    virtual ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    ErrorHook &errors() const { return *m_errors; }
    Clock &clock() const { return *m_clock; }
    Timers &timers() const { return *m_timers; }
    Transitions &transitions() const { return *m_transitions; }
    Stage &stage() const { return *m_stage; }
    SceneManager &scenes() const { return *m_scenes; }
    KeyEvents &keys() const { return *m_keys; }
    SystemEvents &system() const { return *m_system; }
    Alerts &alerts() const { return *m_alerts; }
    TextInput &textInput() const { return *m_textInput; }
    // The record-only idle timer of the desktop and the tests (idle_timer.h).
    IdleTimer &idleTimer() const { return *m_idleTimer; }
    // Opens addresses and files in the system's programs (the browser for a web page).
    SystemOpener &opener() const { return *m_opener; }
    // The system's mail form, filled in for the user to send.
    MailComposer &mail() const { return *m_mail; }
    Graveyard &graveyard() const { return *m_graveyard; }
    // Answers from outside the engine's lists (alerts, replies) tied to an owner.
    CallbackGuards &guards() const { return *m_guards; }
    // Cancels every timer, listener, key handler and guarded answer that `owner` registered.
    // The scene manager calls it for a scene as it starts to hide and as its view goes.
    void dropCallbacksOf(CallbackOwner owner) const;
    const Directories &directories() const { return m_directories; }
    const Preferences &preferences() const { return m_preferences; }

    // The device facts in force: those given to setDevice(), else the desktop's own, read on
    // first use (the device id may come from the preferences store).
    const DeviceInfo &device() const;
    void setDevice(const DeviceInfo &device) { m_device = device; }

protected:
    // Called once by the maker of the engine, before any scene runs.
    void setServices(Services services);

private:
    Directories m_directories;
    Preferences m_preferences;
    std::unique_ptr<ErrorHook> m_errors;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Graveyard> m_graveyard;
    std::unique_ptr<CallbackGuards> m_guards;
    std::unique_ptr<Transitions> m_transitions;
    std::unique_ptr<Timers> m_timers;
    std::unique_ptr<KeyEvents> m_keys;
    std::unique_ptr<SystemEvents> m_system;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Alerts> m_alerts;
    std::unique_ptr<TextInput> m_textInput;
    std::unique_ptr<IdleTimer> m_idleTimer;
    std::unique_ptr<SystemOpener> m_opener;
    std::unique_ptr<MailComposer> m_mail;
    mutable std::optional<DeviceInfo> m_device;
};
