/*
 * Builds the engine's parts around one clock and one error hook, and takes them down in a fixed
 * order. The base constructor makes everything except alerts, text input, opener and mail, which
 * arrive through setServices; until then their accessors have no object to return. forApp returns
 * an engine whose constructor has already supplied them.
 */
#include "engine/core/engine.h"

#include "engine/core/error_hook.h"
#include "engine/core/graveyard.h"
#include "engine/core/key_events.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/system_events.h"
#include "engine/core/timers.h"
#include "engine/core/transitions.h"
#include "engine/platform/alerts.h"
#include "engine/platform/idle_timer.h"
#include "engine/platform/mail_composer.h"
#include "engine/platform/system_opener.h"
#include "engine/platform/text_fields.h"
#include "engine/platform/widget_alerts.h"
#include "engine/platform/widget_text_input.h"

namespace {

// Fills in the services after the base constructor has finished, since the widget services are
// built on the stage it creates.
class AppEngine : public Engine
{
public:
    explicit AppEngine(QSize windowSize)
        : Engine(Clock::Mode::Real, windowSize, Directories::standard())
    {
        Services services;
        services.alerts = std::make_unique<WidgetAlerts>(&stage().view(), errors());
        services.textInput = std::make_unique<WidgetTextInput>(stage(), errors());
        services.opener = std::make_unique<DesktopOpener>();
        // The composer receives a reference to the opener object. Moving the unique_ptr afterwards
        // does not move that object, so the reference stays valid.
        services.mail = std::make_unique<EmlMailComposer>(directories(), *services.opener);
        setServices(std::move(services));
        system().followApplication();
    }
};

} // namespace

std::unique_ptr<Engine> Engine::forApp(QSize windowSize)
{
    return std::make_unique<AppEngine>(windowSize);
}

// Members are initialised in the order the class declares them, so the error hook and clock exist
// before the parts that take references to them.
Engine::Engine(Clock::Mode clockMode, QSize windowSize, const Directories &directories)
    : m_directories(directories)
    , m_preferences(directories)
    , m_errors(std::make_unique<ErrorHook>())
    , m_clock(std::make_unique<Clock>(clockMode))
    , m_graveyard(std::make_unique<Graveyard>())
    , m_guards(std::make_unique<CallbackGuards>())
    , m_transitions(std::make_unique<Transitions>(*m_clock, *m_errors))
    , m_timers(std::make_unique<Timers>(*m_clock, *m_errors))
    , m_keys(std::make_unique<KeyEvents>(*m_errors))
    , m_system(std::make_unique<SystemEvents>(*m_errors))
    , m_stage(std::make_unique<Stage>(windowSize, *m_clock, *m_errors, *m_graveyard, *m_keys))
    , m_scenes(std::make_unique<SceneManager>(*this))
    , m_idleTimer(std::make_unique<IdleTimer>())
{
    // Last, so that each clock step ends by deleting what its handlers removed.
    m_clock->addClient(m_graveyard.get());
}

Engine::~Engine()
{
    // The clock keeps a plain pointer and is destroyed after the graveyard, so the pointer is
    // withdrawn first.
    m_clock->removeClient(m_graveyard.get());
    // Scenes first, while everything they may touch as they go still exists.
    m_scenes.reset();
    m_graveyard->flush();
    m_mail.reset(); // it uses the opener
    m_opener.reset();
    // The app's text input and alerts were built on the stage or its view, so both go before it.
    m_textInput.reset();
    m_alerts.reset();
    m_stage.reset();
    m_graveyard->flush();
}

const DeviceInfo &Engine::device() const
{
    // The desktop lookup runs at most once, and not at all if setDevice() came first; a later
    // setDevice() replaces the cached value.
    if (!m_device)
        m_device = Device::desktopInfo(m_preferences);
    return *m_device;
}

void Engine::dropCallbacksOf(CallbackOwner owner) const
{
    // Guards made without an owner share the nullptr token, so going on would silence all of them
    // at once.
    if (!owner)
        return;
    m_timers->cancelOwnedBy(owner);
    m_stage->removeListenersOf(owner);
    m_keys->removeHandlersOf(owner);
    m_system->removeListenersOf(owner);
    m_guards->drop(owner);
}

void Engine::setServices(Services services)
{
    m_alerts = std::move(services.alerts);
    m_textInput = std::move(services.textInput);
    m_opener = std::move(services.opener);
    m_mail = std::move(services.mail);
}
