#pragma once

// A device running the whole application as it ships against the demo back office, for the
// benchmarks that time what a user waits for: the sign-in and the start. Package merges and
// script imports go through the app's own code, counted on the way, so that a benchmark can
// tell that the work it times did happen (or, for a returning start, did not).

#include "demo_backoffice.h"

#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/scripted_text_input.h"
#include "engine/testing/test_engine.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "screens/account/sign_in_overlay.h"
#include "screens/home/policies_marker.h"
#include "screens/screens_application.h"
#include "sync/import_script.h"
#include "sync/package_merge.h"
#include "test_root.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <memory>

class DemoDevice
{
public:
    static constexpr int waitLimitMs = 300000;

    // A device past the first run's questions, in Spanish, as a returning user has it.
    DemoDevice()
    {
        m_root.useResources(QStringLiteral(PELLAMO_RESOURCES_DIR));
        const Preferences preferences = m_root.preferences();
        Lang::setAvailableLanguages(preferences, {QStringLiteral("es"), QStringLiteral("ca"), QStringLiteral("en")});
        Lang::setLanguage(preferences, QStringLiteral("es"), Lang::Choice::ByUser);
        PoliciesMarker::write(m_root.directories(), {});
    }
    DemoDevice(const DemoDevice &) = delete;
    DemoDevice &operator=(const DemoDevice &) = delete;

    // Makes the application afresh, as a launch does, and starts it.
    void launch(const DemoBackOffice &office)
    {
        using namespace std::chrono_literals;
        m_app.reset();
        merges = 0;
        imports = 0;
        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 30s;
        hooks.mergePackageDatabase = [this] {
            ++merges;
            return PackageMerge::importPackage(m_app->app().state(), m_app->app().data());
        };
        hooks.importScript = [this](const QString &path) {
            ++imports;
            ImportScript::importScript(m_app->app().state(), m_app->app().data(), path);
        };
        auto owned = std::make_unique<TestEngine>(m_root.directories(), QSize(375, 667));
        m_engine = owned.get();
        m_app = std::make_unique<ScreensApplication>(std::move(owned), office.edition(), hooks, [] {});
        m_app->start();
    }
    void close() { m_app.reset(); }

    // Runs the app's events and clock until `done` or the limit; false on the limit.
    template<typename Condition>
    bool runUntil(Condition done) const
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > waitLimitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            m_engine->advance(20);
        }
        return true;
    }

    // Waits for the sign-in form of a first launch; false when it does not come.
    bool reachSignInForm() const
    {
        return runUntil([&] {
            return dynamic_cast<SignInOverlay *>(m_engine->scenes().overlay()) && !m_engine->scenes().isChanging();
        });
    }

    // Types the demo customer's account into the shown form, remembered on this device, and taps
    // the login button; false when the form is not the two-field one.
    bool submitSignIn() const
    {
        auto *form = dynamic_cast<SignInOverlay *>(m_engine->scenes().overlay());
        if (!form || m_engine->scriptedTextInput().fields().size() != 2)
            return false;
        m_engine->scriptedAlerts().answerNext(1);
        m_engine->scriptedTextInput().fields().at(0)->type(QStringLiteral("C0001"));
        m_engine->scriptedTextInput().fields().at(1)->type(QStringLiteral("puerto2026"));
        const QPointF login = form->loginButtonRect().center();
        m_engine->stage().touches().touch(TouchPhase::Began, login);
        m_engine->stage().touches().touch(TouchPhase::Ended, login);
        return true;
    }

    bool reachHome() const
    {
        return runUntil([&] { return scene() == SceneNames::home && !m_engine->scenes().isChanging(); });
    }

    // What the device shows, for a benchmark's failure message.
    QString describe() const
    {
        QStringList alerts;
        for (const Alert &alert : m_engine->scriptedAlerts().shown())
            alerts << alert.message;
        return QStringLiteral("%1, %2: %3 (%4 articles, %5 merges, %6 imports)")
            .arg(scene(), m_engine->scenes().overlayName(), alerts.join(u'|'))
            .arg(articles())
            .arg(merges)
            .arg(imports);
    }

    QString scene() const { return m_engine->scenes().currentSceneName(); }
    int articles() const { return int(m_app->app().data().articles.size()); }
    QString databasePath() const { return m_app->app().state().databasePath; }

    int merges = 0;
    int imports = 0;

private:
    TestRoot m_root;
    std::unique_ptr<ScreensApplication> m_app;
    TestEngine *m_engine = nullptr;
};
