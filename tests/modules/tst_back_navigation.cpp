/*
 * Checks where the back key and the back button lead from each kind of scene, and when they close
 * a popup, ask the exit question or leave the event to the platform. Tests visit scenes to set the
 * current and the previous one, trigger back on the shell, and advance past the effects. The
 * outcome is read from the scene manager's live scenes, the shared scene record, the scripted
 * alerts and the testbed's quit count. Both the scene manager's overlay and the app state's flag
 * matter for popups, so the tests set them together or apart on purpose.
 */
#include "navigation_scenes.h"

#include "engine/core/key_events.h"
#include "engine/core/stage.h"
#include "engine/testing/scripted_alerts.h"
#include "lang/lang.h"
#include "modules/scene_history.h"
#include "modules/scene_names.h"

#include <QKeyEvent>
#include <QtTest>

// Lets QVariant carry these enums, which the test data columns and QFETCH rely on. The macro has
// to stand at namespace scope, outside the class.
Q_DECLARE_METATYPE(SceneEffect)
Q_DECLARE_METATYPE(KeyPhase)
Q_DECLARE_METATYPE(BackButtonEvent::Phase)

class TestBackNavigation : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShellTestbed> m_bed;

    SceneManager &scenes() { return m_bed->engine.scenes(); }
    ScriptedAlerts &alerts() { return m_bed->engine.scriptedAlerts(); }

    // A failed QVERIFY in here returns from this helper only; the calling test carries on, though
    // it is marked as failed.
    void openPopup()
    {
        QVERIFY(scenes().showOverlay(SceneNames::selection));
        m_bed->state.overlayShown = true; // as every overlay does when it shows
        m_bed->engine.advance(1);
    }

private Q_SLOTS:
    void init()
    {
        // A new testbed for every data row as well, since QtTest runs init and cleanup around each
        // row. Scenes, alerts and quits therefore never add up across rows.
        m_bed = std::make_unique<ShellTestbed>();
        QVERIFY(m_bed->isValid());
    }
    void cleanup() { m_bed.reset(); }

    // Rows: the scenes visited (the last is current), whether a popup is open over it; then
    // where back leads, with which effect, which scenes are gone afterwards and which stay.
    void backRules_data()
    {
        // Rows that stay where they are expect effect None and time -1, the defaults of a record
        // no scene has written to.
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<SceneEffect>("effect");
        QTest::addColumn<int>("time");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("kept");

        const SceneEffect slide = SceneEffect::SlideRight;
        const SceneEffect fade = SceneEffect::CrossFade;
        QTest::newRow("catalogue goes home")
            << QStringList{SceneNames::home, SceneNames::catalogue} << false << SceneNames::home << slide << 150
            << QStringList{SceneNames::catalogue} << QStringList{};
        // The product sheet is the previous scene here, yet it stays: from the catalogue, back
        // removes just the catalogue. Compare the cart reached from the product sheet, where both
        // go.
        QTest::newRow("catalogue goes home whatever came before it")
            << QStringList{SceneNames::home, SceneNames::productSheet, SceneNames::catalogue} << false
            << SceneNames::home << slide << 150 << QStringList{SceneNames::catalogue}
            << QStringList{SceneNames::productSheet};
        QTest::newRow("commercial documents go home")
            << QStringList{SceneNames::home, SceneNames::cart, SceneNames::commercialDocuments} << false
            << SceneNames::home << slide << 150 << QStringList{SceneNames::commercialDocuments}
            << QStringList{SceneNames::cart};
        // Home was never visited in this row, so back has to bring in a scene that is not live
        // yet.
        QTest::newRow("history goes home")
            << QStringList{SceneNames::couponList, SceneNames::documentHistory} << false << SceneNames::home << slide
            << 150 << QStringList{SceneNames::documentHistory} << QStringList{SceneNames::couponList};
        // Only the current scene and the one just before it are removed; the catalogue, one step
        // further back, stays.
        QTest::newRow("reached from the product sheet: home, both removed")
            << QStringList{SceneNames::home, SceneNames::catalogue, SceneNames::productSheet, SceneNames::cart} << false
            << SceneNames::home << slide << 150 << QStringList{SceneNames::cart, SceneNames::productSheet}
            << QStringList{SceneNames::catalogue};
        QTest::newRow("reached from the payment page: home, both removed")
            << QStringList{SceneNames::home, SceneNames::cart, SceneNames::paymentPage, SceneNames::couponList} << false
            << SceneNames::home << slide << 150 << QStringList{SceneNames::couponList, SceneNames::paymentPage}
            << QStringList{SceneNames::cart};
        QTest::newRow("coupon list from a coupon's detail: home, both removed")
            << QStringList{SceneNames::home, SceneNames::couponInfo, SceneNames::couponList} << false
            << SceneNames::home << slide << 150 << QStringList{SceneNames::couponList, SceneNames::couponInfo}
            << QStringList{};
        QTest::newRow("coupon list from the coupon selector: home, both removed")
            << QStringList{SceneNames::home, SceneNames::couponSelector, SceneNames::couponList} << false
            << SceneNames::home << slide << 150 << QStringList{SceneNames::couponList, SceneNames::couponSelector}
            << QStringList{};
        // Home is reached here as the previous scene, so it comes with the cross-fade used for
        // returns and not with the slide of the rules that lead home.
        QTest::newRow("coupon list from home: back home by cross-fade")
            << QStringList{SceneNames::home, SceneNames::couponList} << false << SceneNames::home << fade << 150
            << QStringList{SceneNames::couponList} << QStringList{};
        // The reverse order of the row where the list was reached from the detail: the list is now
        // the previous scene, so back returns to it and removes the detail alone.
        QTest::newRow("coupon detail from the list: back to the list")
            << QStringList{SceneNames::home, SceneNames::couponList, SceneNames::couponInfo} << false
            << SceneNames::couponList << fade << 150 << QStringList{SceneNames::couponInfo}
            << QStringList{SceneNames::home};
        QTest::newRow("product sheet from the catalogue: back to the catalogue")
            << QStringList{SceneNames::home, SceneNames::catalogue, SceneNames::productSheet} << false
            << SceneNames::catalogue << fade << 150 << QStringList{SceneNames::productSheet}
            << QStringList{SceneNames::home};
        // There is a previous scene to return to, but home does not use it. The catalogue stays
        // live and hidden.
        QTest::newRow("home reached from the catalogue stays: the exit question")
            << QStringList{SceneNames::catalogue, SceneNames::home} << false << SceneNames::home << SceneEffect::None
            << -1 << QStringList{} << QStringList{SceneNames::catalogue};
        QTest::newRow("first scene, nothing before it: the exit question")
            << QStringList{SceneNames::cart} << false << SceneNames::cart << SceneEffect::None << -1 << QStringList{}
            << QStringList{};
        // No move and no question, but goBack() still returns true, so the press is used up.
        QTest::newRow("splash without overlay: nothing")
            << QStringList{SceneNames::home, SceneNames::splash} << false << SceneNames::splash << SceneEffect::None
            << -1 << QStringList{} << QStringList{SceneNames::home};
        // An open popup takes the press before the rules of the scene below it: the cart does not
        // go back to home.
        QTest::newRow("popup over the cart: only the popup closes")
            << QStringList{SceneNames::home, SceneNames::cart} << true << SceneNames::cart << SceneEffect::None << -1
            << QStringList{} << QStringList{SceneNames::home};
        QTest::newRow("popup over the catalogue: only the popup closes")
            << QStringList{SceneNames::home, SceneNames::catalogue} << true << SceneNames::catalogue
            << SceneEffect::None << -1 << QStringList{} << QStringList{SceneNames::home};
        // Without the popup, back on home would ask the exit question.
        QTest::newRow("popup over home: closes, no question")
            << QStringList{SceneNames::home} << true << SceneNames::home << SceneEffect::None << -1 << QStringList{}
            << QStringList{};
    }
    void backRules()
    {
        QFETCH(QStringList, visited);
        QFETCH(bool, overlay);
        QFETCH(QString, destination);
        QFETCH(SceneEffect, effect);
        QFETCH(int, time);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, kept);

        visit(m_bed->engine, visited);
        if (overlay)
            openPopup();
        // The visits have filled the arrival too. Without this reset, rows that stay put would
        // find the last visit there instead of the defaults.
        sceneRecord().lastArrival = {};

        QVERIFY(m_bed->shell.back().goBack());
        // The popup takes 300 ms to hide and the scene changes 150 ms.
        m_bed->engine.advance(400); // past every effect

        QCOMPARE(scenes().currentSceneName(), destination);
        // When the destination is the scene already current, no scene may arrive, so the recorded
        // name must be empty.
        QCOMPARE(sceneRecord().lastArrival.scene, destination == visited.last() ? QString() : destination);
        QCOMPARE(sceneRecord().lastArrival.effect, effect);
        QCOMPARE(sceneRecord().lastArrival.time, time);
        const QStringList live = scenes().sceneNames();
        for (const QString &name : removed)
            QVERIFY2(!live.contains(name), qPrintable(name + " should be removed"));
        // The destination is checked along with the kept scenes, as it must be live whether or not
        // back moved.
        for (const QString &name : kept + QStringList{destination})
            QVERIFY2(live.contains(name), qPrintable(name + " should be kept"));

        // The question is due when back stays put with no popup to close, except on the splash. A
        // lone cart gives true and one alert; home under a popup gives false and none.
        const bool question = destination == visited.last() && !overlay && destination != SceneNames::splash;
        QCOMPARE(alerts().shown().size(), question ? 1 : 0);
        if (overlay) {
            QVERIFY(!scenes().overlay());
            // Closing has to lower the app's flag as well as remove the overlay; openPopup()
            // raised it.
            QVERIFY(!m_bed->state.overlayShown);
            QCOMPARE(sceneRecord().lastOverlayHiding.effect, SceneEffect::ZoomInOutFade);
            QCOMPARE(sceneRecord().lastOverlayHiding.time, 300);
        }
    }

    // The sign-in overlay over the splash is not the back key's to close: the platform's own
    // back applies.
    void overlayOverSplashIsLeftToThePlatform()
    {
        visit(m_bed->engine, {SceneNames::splash});
        openPopup();
        QVERIFY(!m_bed->shell.back().goBack());
        // Up is the phase that applies the rules elsewhere, so the refusal comes from the overlay
        // over the splash and not from the phase.
        QVERIFY(!m_bed->shell.back().onKeyEvent({"back", KeyPhase::Up}));
        // Long enough for a 300 ms closing to finish, so one started by mistake would show in the
        // checks below.
        m_bed->engine.advance(400);
        QVERIFY(scenes().isOverlayShowing());
        QVERIFY(m_bed->state.overlayShown);
        QCOMPARE(scenes().currentSceneName(), SceneNames::splash);
    }

    // An overlay that did not raise the flag still closes first.
    void overlayWithoutTheFlagStillCloses()
    {
        visit(m_bed->engine, {SceneNames::home, SceneNames::catalogue});
        // Opened directly and not through openPopup(), which would raise the flag.
        QVERIFY(scenes().showOverlay(SceneNames::selection));
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(400);
        QVERIFY(!scenes().overlay());
        QCOMPARE(scenes().currentSceneName(), SceneNames::catalogue);
    }

    void exitQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("quits");
        // The numbers are button indexes: cancel is 0 and accept is 1, in the order checked below.
        // In the one-button network alert, 0 means accept.
        QTest::newRow("accept ends the app") << 1 << 1;
        QTest::newRow("cancel keeps it") << 0 << 0;
        QTest::newRow("dismissed keeps it") << int(Alerts::Dismissed) << 0;
    }
    void exitQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, quits);
        // Ends on home with another scene before it, so the question comes from home's own rule
        // and not from a lack of scenes.
        visit(m_bed->engine, {SceneNames::catalogue, SceneNames::home});
        m_bed->state.user = QStringLiteral("C0042");
        // Queued before back is pressed, so the question finds its answer waiting; the advance
        // below delivers it.
        alerts().answerNext(answer);
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(1);

        QCOMPARE(alerts().shown().size(), 1);
        const Alert &question = alerts().shown().first();
        QCOMPARE(question.title, m_bed->state.settings.nomEmpresa);
        QCOMPARE(question.message, Lang::text("alert_logout_confirmation_request"));
        QCOMPARE(question.buttons, (QStringList{Lang::text("action_cancel"), Lang::text("action_accept")}));
        QCOMPARE(m_bed->quits, quits);
        QCOMPARE(scenes().currentSceneName(), SceneNames::home);
        QCOMPARE(m_bed->state.user, QStringLiteral("C0042")); // nobody is signed out by the question
    }

    // Pressing back again while the question is up does not stack a second one; once it is
    // answered, back asks again.
    void oneExitQuestionAtATime()
    {
        visit(m_bed->engine, {SceneNames::home});
        QVERIFY(m_bed->shell.back().goBack());
        // Still returns true: the press is consumed although no new alert is shown.
        QVERIFY(m_bed->shell.back().goBack());
        QCOMPARE(alerts().shown().size(), 1);
        // Answers the open question with cancel. No answer was scripted, so it had stayed up until
        // now.
        QVERIFY(alerts().answer(0));
        QVERIFY(m_bed->shell.back().goBack());
        // The list of shown alerts keeps the answered one, so 2 means one new question.
        QCOMPARE(alerts().shown().size(), 2);
    }

    // Rows: a key event; whether it is consumed and whether the catalogue was left.
    void backKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<KeyPhase>("phase");
        QTest::addColumn<bool>("consumed");
        QTest::newRow("back released: the rules apply") << "back" << KeyPhase::Up << true;
        QTest::newRow("back pressed: passed on") << "back" << KeyPhase::Down << false;
        QTest::newRow("another key: passed on") << "a" << KeyPhase::Up << false;
    }
    void backKey()
    {
        QFETCH(QString, key);
        QFETCH(KeyPhase, phase);
        QFETCH(bool, consumed);
        visit(m_bed->engine, {SceneNames::home, SceneNames::catalogue});
        m_bed->shell.back().installKeyHandler();
        m_bed->shell.back().installKeyHandler(); // a second install must not apply the rules twice
        // The dispatch result tells whether a handler consumed the key; a key passed on must leave
        // the catalogue current.
        QCOMPARE(m_bed->engine.keys().dispatch(KeyEvent{key, phase}), consumed);
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), consumed ? SceneNames::home : SceneNames::catalogue);
        // Going home removes the catalogue, so it is live exactly when the key was not consumed.
        QCOMPARE(scenes().sceneNames().contains(SceneNames::catalogue), !consumed);
    }

    // On the desktop Escape is the back key.
    void escapeGoesBackOnTheDesktop()
    {
        visit(m_bed->engine, {SceneNames::home, SceneNames::catalogue, SceneNames::productSheet});
        m_bed->shell.back().installKeyHandler();
        const QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        // The press is passed on and the release goes back, as with the back key itself.
        QVERIFY(!m_bed->engine.keys().dispatch(press));
        QVERIFY(m_bed->engine.keys().dispatch(release));
        m_bed->engine.advance(400);
        // The product sheet was opened from the catalogue, so one release leads there and not
        // home.
        QCOMPARE(scenes().currentSceneName(), SceneNames::catalogue);
    }

    void backButton_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<BackButtonEvent::Phase>("phase");
        // Whether the event is taken and whether the scene changes are separate results: a press
        // or a cancelled touch is handled but moves nothing.
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("after");
        QTest::newRow("released back button goes back")
            << "back" << BackButtonEvent::Phase::Ended << true << SceneNames::home;
        QTest::newRow("pressed back button keeps its touch, stays")
            << "back" << BackButtonEvent::Phase::Began << true << SceneNames::catalogue;
        QTest::newRow("cancelled touch stays")
            << "back" << BackButtonEvent::Phase::Cancelled << true << SceneNames::catalogue;
        // The phase alone would go back here; the id is what makes the handler refuse the event.
        QTest::newRow("another button is not ours")
            << "cart" << BackButtonEvent::Phase::Ended << false << SceneNames::catalogue;
    }
    void backButton()
    {
        QFETCH(QString, id);
        QFETCH(BackButtonEvent::Phase, phase);
        QFETCH(bool, handled);
        QFETCH(QString, after);
        visit(m_bed->engine, {SceneNames::home, SceneNames::catalogue});
        QCOMPARE(m_bed->shell.back().handleButtonEvent({id, phase}), handled);
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), after);
    }

    // A second back during the slide home is judged on the names the scene manager gives then:
    // home is already current, so it asks the exit question and moves nothing.
    // Cart -> coupon list -> back -> back: the second back leaves the cart the way it came
    // (home here), not forward to the coupon list again.
    void backFromASceneComeBackToGoesToItsOpener()
    {
        SceneHistory &history = m_bed->shell.history();
        // Stands in for a screen's arrival: the change runs to its end before the name is pushed,
        // so the history follows the order in which scenes were shown.
        const auto arrive = [&](const QString &name) {
            m_bed->engine.scenes().gotoScene(name);
            m_bed->engine.advance(400);
            history.pushScene(name); // as every screen does once shown
        };
        arrive(SceneNames::home);
        arrive(SceneNames::cart);
        arrive(SceneNames::couponList);

        // The first back leaves the coupon list for the cart, the second leaves the cart for home.
        // After the first, the scene shown last before the cart is the coupon list, so the second
        // needs the history to find home.
        for (const QString &expected : {SceneNames::cart, SceneNames::home}) {
            QVERIFY(m_bed->shell.back().goBack());
            m_bed->engine.advance(400);
            QCOMPARE(scenes().currentSceneName(), expected);
            history.pushScene(expected);
        }
        QVERIFY(!scenes().sceneNames().contains(SceneNames::couponList));
        QVERIFY(!scenes().sceneNames().contains(SceneNames::cart));
        // Five pushes were made, home, cart, coupon list, cart and home, yet one name is left:
        // coming back to a scene must not make the history grow.
        QCOMPARE(history.names(), QStringList{SceneNames::home});
    }

    void backDuringTheSlideHome()
    {
        visit(m_bed->engine, {SceneNames::home, SceneNames::catalogue});
        QVERIFY(m_bed->shell.back().goBack());
        // 50 ms into the 150 ms slide, so the second back comes while the catalogue is still
        // leaving.
        m_bed->engine.advance(50);
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), SceneNames::home);
        // The second back must not stop the first from removing the catalogue once the slide ends.
        QVERIFY(!scenes().sceneNames().contains(SceneNames::catalogue));
        // One alert from two presses: the first moved home and the second asked.
        QCOMPARE(alerts().shown().size(), 1);
    }
};

QTEST_MAIN(TestBackNavigation)
#include "tst_back_navigation.moc"
