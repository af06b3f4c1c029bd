/*
 * Drives the app's restart, first screen and exit through a real shell on a test engine. Each test
 * builds a starting state, usually by visiting scenes, calls the shell's app control, and advances
 * the engine's time where effects, timers or alert answers must take place. Results are read from
 * the scene manager, from the shared record the scenes fill, and from the testbed's count of quit
 * requests.
 */
#include "navigation_scenes.h"

#include "engine/testing/scripted_alerts.h"
#include "lang/lang.h"
#include "modules/network_alert.h"
#include "modules/scene_names.h"

#include <QtTest>

class TestAppControl : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShellTestbed> m_bed;

    SceneManager &scenes() { return m_bed->engine.scenes(); }

private Q_SLOTS:
    void init()
    {
        // The testbed's constructor also empties the static scene record, including an onCreate
        // left by an earlier test, whose captured locals no longer exist.
        m_bed = std::make_unique<ShellTestbed>();
        // A failure in init makes QtTest skip the test function, so no test goes on without its
        // temporary folder.
        QVERIFY(m_bed->isValid());
    }
    void cleanup() { m_bed.reset(); }

    void showFirstScreen_data()
    {
        QTest::addColumn<bool>("validVersion");
        QTest::newRow("valid version") << true;
        QTest::newRow("version refused") << false;
    }
    void showFirstScreen()
    {
        QFETCH(bool, validVersion);
        // Leaves the cart current with home and the catalogue hidden, so that both kinds of scene
        // exist when the splash comes.
        visit(m_bed->engine, {SceneNames::home, SceneNames::catalogue, SceneNames::cart});
        // Set before the call, because the splash gets the flag as a parameter of its arrival.
        m_bed->state.validVersion = validVersion;
        QVERIFY(m_bed->shell.app().showFirstScreen());
        // 300 ms is past the 250 ms cross-fade checked below.
        m_bed->engine.advance(300);

        QCOMPARE(scenes().currentSceneName(), SceneNames::splash);
        QCOMPARE(sceneRecord().lastArrival.effect, SceneEffect::CrossFade);
        QCOMPARE(sceneRecord().lastArrival.time, 250);
        QCOMPARE(sceneRecord().lastArrival.params.value("validVersion"), QVariant(validVersion));
        // The hidden scenes went first; the scene that was current leaves as the splash comes.
        QCOMPARE(scenes().sceneNames(), (QStringList{SceneNames::cart, SceneNames::splash}));
    }

    // The scene timers die with the restart; the app's own timers carry on from it.
    void restartCancelsSceneTimersAndKeepsAppTimers()
    {
        visit(m_bed->engine, {SceneNames::home});
        int sessionTicks = 0;
        int statisticsRuns = 0;
        m_bed->shell.appTimers().start("session", 30000, [&](const TimerEvent &) { ++sessionTicks; });
        m_bed->shell.appTimers().start("statistics", 600000, [&](const TimerEvent &) { ++statisticsRuns; });
        bool sceneTimerFired = false;
        // Due at 45 s, so it is still pending when the restart comes at 40 s.
        m_bed->engine.timers().performWithDelay(45000, [&](const TimerEvent &) { sceneTimerFired = true; });

        m_bed->engine.advance(30000);
        QCOMPARE(sessionTicks, 1);
        m_bed->engine.advance(10000); // 40 s in
        m_bed->shell.app().restart();

        m_bed->engine.advance(20000); // 60 s: the old session rhythm would have ticked again
        QCOMPARE(sessionTicks, 1);
        QVERIFY(!sceneTimerFired);
        // 70 s in all: the session's 30 s are counted afresh from the restart at 40 s.
        m_bed->engine.advance(10000); // 30 s after the restart
        QCOMPARE(sessionTicks, 2);
        // Together with the 30 s already passed this makes 600 s since the restart, one statistics
        // period. A count of 1 shows the timer neither lost nor doubled.
        m_bed->engine.advance(600000 - 30000);
        QCOMPARE(statisticsRuns, 1);
        QVERIFY(m_bed->shell.appTimers().isRunning("session"));
        QVERIFY(m_bed->shell.appTimers().isRunning("statistics"));
        QVERIFY(!sceneTimerFired);
    }

    // What the new splash starts as it is made must survive the restart that made it.
    void timersOfTheNewSplashSurvive()
    {
        visit(m_bed->engine, {SceneNames::home});
        bool splashTimerFired = false;
        // Installed after the visit, so the creation of home does not run it. The timer starts
        // inside the splash's create(), which is during the restart: cancelling the scene timers
        // after that point would kill it.
        sceneRecord().onCreate = [&](Scene &scene) {
            if (scene.name() == SceneNames::splash)
                m_bed->engine.timers().performWithDelay(1000, [&](const TimerEvent &) { splashTimerFired = true; });
        };
        m_bed->shell.app().restart();
        m_bed->engine.advance(1500);
        QVERIFY(splashTimerFired);
    }

    // Rows: the scenes visited before the restart; then what is live once the splash is in.
    void restartGoesToANewSplash_data()
    {
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<QStringList>("created"); // splash creations, in order
        QTest::addColumn<QStringList>("live");
        // The first splash is hidden by then and goes with home and the catalogue, so the restart
        // has to create a second one.
        QTest::newRow("from the cart: hidden scenes go, the cart leaves")
            << QStringList{SceneNames::splash, SceneNames::home, SceneNames::catalogue, SceneNames::cart}
            << QStringList{SceneNames::splash, SceneNames::splash} << QStringList{SceneNames::cart, SceneNames::splash};
        // Here the current scene is itself a splash. It is replaced rather than kept, hence two
        // creations but one live scene.
        QTest::newRow("from the splash itself: made anew")
            << QStringList{SceneNames::home, SceneNames::splash} << QStringList{SceneNames::splash, SceneNames::splash}
            << QStringList{SceneNames::splash};
    }
    void restartGoesToANewSplash()
    {
        QFETCH(QStringList, visited);
        QFETCH(QStringList, created);
        QFETCH(QStringList, live);
        visit(m_bed->engine, visited);
        // The expected creations include one splash from the visit, so a row without it could not
        // match.
        if (!visited.contains(SceneNames::splash))
            QFAIL("each row visits the splash");
        m_bed->state.validVersion = true;
        m_bed->shell.app().restart();
        m_bed->engine.advance(300);

        QCOMPARE(scenes().currentSceneName(), SceneNames::splash);
        // The record also holds the other visited scenes; the filter keeps the names containing
        // the splash's and their order.
        QStringList splashCreations = sceneRecord().created.filter(SceneNames::splash);
        QCOMPARE(splashCreations, created);
        QCOMPARE(scenes().sceneNames(), live);
        QCOMPARE(sceneRecord().lastArrival.effect, SceneEffect::CrossFade);
        QCOMPARE(sceneRecord().lastArrival.time, 250);
        QCOMPARE(sceneRecord().lastArrival.params.value("validVersion"), QVariant(true));
    }

    // A restart over an open overlay leaves no overlay behind.
    void restartClosesAnOpenOverlay()
    {
        visit(m_bed->engine, {SceneNames::home});
        QVERIFY(scenes().showOverlay(SceneNames::selection));
        m_bed->shell.app().restart();
        m_bed->engine.advance(300);
        QVERIFY(!scenes().overlay());
        QCOMPARE(scenes().currentSceneName(), SceneNames::splash);
    }

    void exitAsksThePlatformOnce()
    {
        m_bed->shell.app().exit();
        QCOMPARE(m_bed->quits, 1);
    }

    void networkAlertEndsTheApp_data()
    {
        QTest::addColumn<int>("answer");
        // An answer is a button index, and this alert has one button, index 0. Both rows must end
        // the app.
        QTest::newRow("accepted") << 0;
        QTest::newRow("dismissed") << int(Alerts::Dismissed);
    }
    void networkAlertEndsTheApp()
    {
        QFETCH(int, answer);
        // Scripted before the alert is shown; the engine then delivers it on the next advance.
        m_bed->engine.scriptedAlerts().answerNext(answer);
        QVERIFY(!showAlertNetworkExitApplication(m_bed->shell.app()));
        QCOMPARE(m_bed->quits, 0); // the answer comes after the call has returned
        m_bed->engine.advance(1);
        QCOMPARE(m_bed->quits, 1);

        const QList<Alert> &shown = m_bed->engine.scriptedAlerts().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, Lang::text("error_network"));
        QCOMPARE(shown.first().message, Lang::text("error_network_required"));
        QCOMPARE(shown.first().buttons, QStringList{Lang::text("action_accept")});
    }
};

// Supplies main(). The moc output is included below it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestAppControl)
#include "tst_app_control.moc"
