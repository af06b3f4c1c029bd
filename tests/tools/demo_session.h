#pragma once

// The demo back office serving a small edition on loopback, and the app on the screen harness
// against it: where the demo tests start from. Each step answers false and says why in
// problem(), so a test reads:
//
//     DemoSession demo;
//     QVERIFY2(demo.start() && demo.signIn("C0001", "puerto2026"), qPrintable(demo.problem()));

#include "demo_serve_support.h"
#include "edition_writer.h"

#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "startup/deployment_file.h"

#include "../screens/screen_harness.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class DemoSession
{
public:
    DemoSession() = default;
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;
    ~DemoSession()
    {
        m_harness.reset();
        if (m_serve.state() != QProcess::NotRunning) {
            m_serve.terminate();
            m_serve.waitForFinished(15000);
        }
    }

    // From start() on, the app's "now" is `start` moved on by the engine's virtual clock
    // rather than the machine's: dates and times of what the app writes follow the test.
    void startClockAt(const QDateTime &start) { m_clockStart = start; }

    // Writes an edition of 40 articles, starts its servers (with serve's `extraArguments`) and
    // makes the app against them.
    bool start(QSize window = QSize(375, 667), const QStringList &extraArguments = {})
    {
        using namespace std::chrono_literals;
        if (!m_out.isValid() || !m_work.isValid())
            return fail(QStringLiteral("no temporary folder"));
        EditionWriter::Options options;
        options.outputFolder = m_out.path();
        options.data.articleCount = 40;
        options.data.seed = 20260101;
        options.data.referenceDate = QDate(2026, 3, 16);
        QString error;
        if (!EditionWriter::write(options, &error))
            return fail(error);

        const QString settingsFile = m_work.filePath(QStringLiteral("deployment.json"));
        m_serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                      QStringList{DemoServeSupport::serveScript(), QStringLiteral("--out"), m_out.path(),
                                  QStringLiteral("--settings"), settingsFile}
                          + extraArguments);
        QByteArray output;
        if (!DemoServeSupport::waitForReady(m_serve, output))
            return fail(QString::fromUtf8(output));
        qputenv(Deployment::environmentVariable, settingsFile.toUtf8());
        const Deployment::Reading deployment = Deployment::read();
        qunsetenv(Deployment::environmentVariable);
        if (!deployment.problems.isEmpty())
            return fail(deployment.problems.join(u'\n'));
        if (!deployment.edition.identification)
            return fail(QStringLiteral("the demo edition asks for no sign-in"));

        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 5s;
        if (m_clockStart.isValid())
            hooks.now = [this] { return m_clockStart.addMSecs(m_harness->engine().clock().now()); };
        m_harness = std::make_unique<ScreenHarness>(window, deployment.edition, hooks);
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
    QString servedFolder() const { return m_out.path(); }
    QString problem() const { return m_problem; }

private:
    bool fail(const QString &problem)
    {
        m_problem = problem;
        return false;
    }

    QTemporaryDir m_out;
    QTemporaryDir m_work;
    QProcess m_serve;
    std::unique_ptr<ScreenHarness> m_harness;
    QDateTime m_clockStart;
    QString m_problem;
};
