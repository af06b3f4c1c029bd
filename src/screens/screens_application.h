#pragma once

#include "startup/application.h"
#include "ui/activity_indicator.h"
#include "ui/screen_context.h"

#include <QStringList>

#include <memory>

// The application as it ships: the start-up's Application plus what the layers above it add,
// namely the busy indicator, the kit's overlays, the language selector and every screen. The
// executable and the screen tests both build the app through it, so the tests see what ships.
//
//     ScreensApplication app(Engine::forApp(window), edition);
//     app.start();
class ScreensApplication
{
public:
    ScreensApplication(std::unique_ptr<Engine> engine, EditionSettings edition, StartupHooks hooks = {},
                       AppControl::QuitFunction quit = AppControl::quitApplication);
    // Takes a busy indicator still showing off the stage first: the scenes that show it go
    // with the engine, after the indicator's module.
    ~ScreensApplication();
    ScreensApplication(const ScreensApplication &) = delete;
    ScreensApplication &operator=(const ScreensApplication &) = delete;

    void start() { m_app.start(); }
    QString reportNoBackOffice() { return m_app.reportNoBackOffice(); }

    Application &app() { return m_app; }
    Engine &engine() const { return m_app.engine(); }
    ActivityIndicator &busyIndicator() { return m_busy; }
    // What every screen is made with: a test that stood a screen in puts the real one back.
    const ScreenContext &screenContext() const { return m_screens; }
    // The names that stand in as placeholders because no screen is built for them yet.
    const QStringList &placeholderNames() const { return m_placeholderNames; }

private:
    void registerScenes();
    void registerPlaceholders();
    void attachScreenHooks();

    Application m_app;
    ActivityIndicator m_busy;
    ScreenContext m_screens;
    QStringList m_placeholderNames;
};
