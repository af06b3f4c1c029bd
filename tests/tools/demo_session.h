#pragma once

// The demo back office serving a small edition on loopback, and the app on the screen harness
// against it: where the demo tests start from. Each step answers false and says why in
// problem(), so a test reads:
//
//     DemoSession demo;
//     QVERIFY2(demo.start() && demo.signIn("C0001", "puerto2026"), qPrintable(demo.problem()));

#include "demo_backoffice.h"

#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"

#include "../screens/screen_harness.h"

#include <memory>

class DemoSession
{
public:
    DemoSession() = default;
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;
    // The app goes before the servers it talks to.
    ~DemoSession() { m_harness.reset(); }

    // From start() on, the app's "now" is `start` moved on by the engine's virtual clock
    // rather than the machine's: dates and times of what the app writes follow the test.
    void startClockAt(const QDateTime &start) { m_clockStart = start; }

    // Writes an edition of 40 articles, starts its servers (with serve's `extraArguments`) and
    // makes the app against them.
    bool start(QSize window = QSize(375, 667), const QStringList &extraArguments = {})
    {
        using namespace std::chrono_literals;
        DemoData::Options data;
        data.articleCount = 40;
        data.seed = 20260101;
        data.referenceDate = QDate(2026, 3, 16);
        if (!m_office.start(data, extraArguments))
            return fail(m_office.problem());
        if (!m_office.edition().identification)
            return fail(QStringLiteral("the demo edition asks for no sign-in"));

        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 5s;
        if (m_clockStart.isValid())
            hooks.now = [this] { return m_clockStart.addMSecs(m_harness->engine().clock().now()); };
        m_harness = std::make_unique<ScreenHarness>(window, m_office.edition(), hooks);
        return true;
    }

    // The start-up to the sign-in form over the splash.
    bool reachSignInForm()
    {
        ScreenHarness &h = *m_harness;
        h.app().start();
        h.advance(200);
        h.settle();
        if (h.scenes().currentSceneName() != SceneNames::identify)
            return fail(QStringLiteral("the start-up showed ") + h.scenes().currentSceneName());
        h.advance(SplashScene::signInDelayMs);
        h.settle();
        if (!dynamic_cast<SignInOverlay *>(h.scenes().overlay()) || h.textInput().fields().size() != 2)
            return fail(QStringLiteral("no sign-in form with its two fields"));
        return true;
    }

    // The start-up to the sign-in form, then `user` signs in without being remembered;
    // true once the home shows.
    bool signIn(const QString &user, const QString &password)
    {
        if (!reachSignInForm())
            return false;
        ScreenHarness &h = *m_harness;
        auto *form = dynamic_cast<SignInOverlay *>(h.scenes().overlay());
        h.alerts().answerNext(0); // not remembered on this device
        h.textInput().fields().at(0)->type(user);
        h.textInput().fields().at(1)->type(password);
        h.tap(form->loginButtonRect().center());
        h.advance(10);
        h.advance(SignInOverlay::busyDelayMs + 10);
        h.settle();
        if (h.scenes().currentSceneName() != SceneNames::menu)
            return fail(QStringLiteral("after the sign-in: ") + h.scenes().currentSceneName());
        return true;
    }

    ScreenHarness &harness() const { return *m_harness; }
    // The folder the servers serve: the edition is its "Pellamo/".
    QString servedFolder() const { return m_office.servedFolder(); }
    QString problem() const { return m_problem; }

private:
    bool fail(const QString &problem)
    {
        m_problem = problem;
        return false;
    }

    DemoBackOffice m_office;
    std::unique_ptr<ScreenHarness> m_harness;
    QDateTime m_clockStart;
    QString m_problem;
};
