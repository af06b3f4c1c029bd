#include "navigation_scenes.h"

#include "engine/core/key_events.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/core/stage.h"
#include "lang/lang.h"

#include <QKeyEvent>
#include <QtTest>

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

    void openPopup()
    {
        QVERIFY(scenes().showOverlay("popup"));
        m_bed->state.esOverlay = true; // as every overlay does when it shows
        m_bed->engine.advance(1);
    }

private Q_SLOTS:
    void init()
    {
        m_bed = std::make_unique<ShellTestbed>();
        QVERIFY(m_bed->isValid());
    }
    void cleanup() { m_bed.reset(); }

    // Rows: the scenes visited (the last is current), whether a popup is open over it; then
    // where back leads, with which effect, which scenes are gone afterwards and which stay.
    void backRules_data()
    {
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
            << QStringList{"menu", "catalogo"} << false << "menu" << slide << 150 << QStringList{"catalogo"}
            << QStringList{};
        QTest::newRow("catalogue goes home whatever came before it")
            << QStringList{"menu", "fichaproducto", "catalogo"} << false << "menu" << slide << 150
            << QStringList{"catalogo"} << QStringList{"fichaproducto"};
        QTest::newRow("commercial documents go home")
            << QStringList{"menu", "finpedido", "docscomerciales"} << false << "menu" << slide << 150
            << QStringList{"docscomerciales"} << QStringList{"finpedido"};
        QTest::newRow("history goes home")
            << QStringList{"cuponList", "docshistory"} << false << "menu" << slide << 150
            << QStringList{"docshistory"} << QStringList{"cuponList"};
        QTest::newRow("reached from the product sheet: home, both removed")
            << QStringList{"menu", "catalogo", "fichaproducto", "finpedido"} << false << "menu" << slide << 150
            << QStringList{"finpedido", "fichaproducto"} << QStringList{"catalogo"};
        QTest::newRow("reached from the payment page: home, both removed")
            << QStringList{"menu", "finpedido", "pagoWeb", "cuponList"} << false << "menu" << slide << 150
            << QStringList{"cuponList", "pagoWeb"} << QStringList{"finpedido"};
        QTest::newRow("coupon list from a coupon's detail: home, both removed")
            << QStringList{"menu", "cuponInfo", "cuponList"} << false << "menu" << slide << 150
            << QStringList{"cuponList", "cuponInfo"} << QStringList{};
        QTest::newRow("coupon list from the coupon selector: home, both removed")
            << QStringList{"menu", "cuponSelector", "cuponList"} << false << "menu" << slide << 150
            << QStringList{"cuponList", "cuponSelector"} << QStringList{};
        QTest::newRow("coupon list from home: back home by cross-fade")
            << QStringList{"menu", "cuponList"} << false << "menu" << fade << 150 << QStringList{"cuponList"}
            << QStringList{};
        QTest::newRow("coupon detail from the list: back to the list")
            << QStringList{"menu", "cuponList", "cuponInfo"} << false << "cuponList" << fade << 150
            << QStringList{"cuponInfo"} << QStringList{"menu"};
        QTest::newRow("product sheet from the catalogue: back to the catalogue")
            << QStringList{"menu", "catalogo", "fichaproducto"} << false << "catalogo" << fade << 150
            << QStringList{"fichaproducto"} << QStringList{"menu"};
        QTest::newRow("home reached from the catalogue stays: the exit question")
            << QStringList{"catalogo", "menu"} << false << "menu" << SceneEffect::None << -1 << QStringList{}
            << QStringList{"catalogo"};
        QTest::newRow("first scene, nothing before it: the exit question")
            << QStringList{"finpedido"} << false << "finpedido" << SceneEffect::None << -1 << QStringList{}
            << QStringList{};
        QTest::newRow("splash without overlay: nothing")
            << QStringList{"menu", "identify"} << false << "identify" << SceneEffect::None << -1 << QStringList{}
            << QStringList{"menu"};
        QTest::newRow("popup over the cart: only the popup closes")
            << QStringList{"menu", "finpedido"} << true << "finpedido" << SceneEffect::None << -1 << QStringList{}
            << QStringList{"menu"};
        QTest::newRow("popup over the catalogue: only the popup closes")
            << QStringList{"menu", "catalogo"} << true << "catalogo" << SceneEffect::None << -1 << QStringList{}
            << QStringList{"menu"};
        QTest::newRow("popup over home: closes, no question")
            << QStringList{"menu"} << true << "menu" << SceneEffect::None << -1 << QStringList{} << QStringList{};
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
        sceneRecord().lastArrival = {};

        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(400); // past every effect

        QCOMPARE(scenes().currentSceneName(), destination);
        QCOMPARE(sceneRecord().lastArrival.scene, destination == visited.last() ? QString() : destination);
        QCOMPARE(sceneRecord().lastArrival.effect, effect);
        QCOMPARE(sceneRecord().lastArrival.time, time);
        const QStringList live = scenes().sceneNames();
        for (const QString &name : removed)
            QVERIFY2(!live.contains(name), qPrintable(name + " should be removed"));
        for (const QString &name : kept + QStringList{destination})
            QVERIFY2(live.contains(name), qPrintable(name + " should be kept"));

        const bool question = destination == visited.last() && !overlay && destination != QLatin1String("identify");
        QCOMPARE(alerts().shown().size(), question ? 1 : 0);
        if (overlay) {
            QVERIFY(!scenes().overlay());
            QVERIFY(!m_bed->state.esOverlay);
            QCOMPARE(sceneRecord().lastOverlayHiding.effect, SceneEffect::ZoomInOutFade);
            QCOMPARE(sceneRecord().lastOverlayHiding.time, 300);
        }
    }

    // The sign-in overlay over the splash is not the back key's to close: the platform's own
    // back applies.
    void overlayOverSplashIsLeftToThePlatform()
    {
        visit(m_bed->engine, {"identify"});
        openPopup();
        QVERIFY(!m_bed->shell.back().goBack());
        QVERIFY(!m_bed->shell.back().onKeyEvent({"back", KeyPhase::Up}));
        m_bed->engine.advance(400);
        QVERIFY(scenes().isOverlayShowing());
        QVERIFY(m_bed->state.esOverlay);
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("identify"));
    }

    // An overlay that did not raise the flag still closes first.
    void overlayWithoutTheFlagStillCloses()
    {
        visit(m_bed->engine, {"menu", "catalogo"});
        QVERIFY(scenes().showOverlay("popup"));
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(400);
        QVERIFY(!scenes().overlay());
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("catalogo"));
    }

    void exitQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("quits");
        QTest::newRow("accept ends the app") << 1 << 1;
        QTest::newRow("cancel keeps it") << 0 << 0;
        QTest::newRow("dismissed keeps it") << int(Alerts::Dismissed) << 0;
    }
    void exitQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, quits);
        visit(m_bed->engine, {"catalogo", "menu"});
        m_bed->state.usuario = QStringLiteral("C0042");
        alerts().answerNext(answer);
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(1);

        QCOMPARE(alerts().shown().size(), 1);
        const Alert &question = alerts().shown().first();
        QCOMPARE(question.title, m_bed->state.settings.nomEmpresa);
        QCOMPARE(question.message, Lang::text("alert_logout_confirmation_request"));
        QCOMPARE(question.buttons, (QStringList{Lang::text("action_cancel"), Lang::text("action_accept")}));
        QCOMPARE(m_bed->quits, quits);
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("menu"));
        QCOMPARE(m_bed->state.usuario, QStringLiteral("C0042")); // nobody is signed out by the question
    }

    // Pressing back again while the question is up does not stack a second one; once it is
    // answered, back asks again.
    void oneExitQuestionAtATime()
    {
        visit(m_bed->engine, {"menu"});
        QVERIFY(m_bed->shell.back().goBack());
        QVERIFY(m_bed->shell.back().goBack());
        QCOMPARE(alerts().shown().size(), 1);
        QVERIFY(alerts().answer(0));
        QVERIFY(m_bed->shell.back().goBack());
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
        visit(m_bed->engine, {"menu", "catalogo"});
        m_bed->shell.back().installKeyHandler();
        m_bed->shell.back().installKeyHandler(); // a second install must not apply the rules twice
        QCOMPARE(m_bed->engine.keys().dispatch(KeyEvent{key, phase}), consumed);
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), consumed ? QStringLiteral("menu") : QStringLiteral("catalogo"));
        QCOMPARE(scenes().sceneNames().contains("catalogo"), !consumed);
    }

    // On the desktop Escape is the back key.
    void escapeGoesBackOnTheDesktop()
    {
        visit(m_bed->engine, {"menu", "catalogo", "fichaproducto"});
        m_bed->shell.back().installKeyHandler();
        const QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!m_bed->engine.keys().dispatch(press));
        QVERIFY(m_bed->engine.keys().dispatch(release));
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("catalogo"));
    }

    void backButton_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<BackButtonEvent::Phase>("phase");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("after");
        QTest::newRow("released back button goes back") << "back" << BackButtonEvent::Phase::Ended << true << "menu";
        QTest::newRow("pressed back button keeps its touch, stays")
            << "back" << BackButtonEvent::Phase::Began << true << "catalogo";
        QTest::newRow("cancelled touch stays") << "back" << BackButtonEvent::Phase::Cancelled << true << "catalogo";
        QTest::newRow("another button is not ours") << "cart" << BackButtonEvent::Phase::Ended << false << "catalogo";
    }
    void backButton()
    {
        QFETCH(QString, id);
        QFETCH(BackButtonEvent::Phase, phase);
        QFETCH(bool, handled);
        QFETCH(QString, after);
        visit(m_bed->engine, {"menu", "catalogo"});
        QCOMPARE(m_bed->shell.back().handleButtonEvent({id, phase}), handled);
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), after);
    }

    // A second back during the slide home is judged on the names the scene manager gives then:
    // home is already current, so it asks the exit question and moves nothing.
    void backDuringTheSlideHome()
    {
        visit(m_bed->engine, {"menu", "catalogo"});
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(50);
        QVERIFY(m_bed->shell.back().goBack());
        m_bed->engine.advance(400);
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("menu"));
        QVERIFY(!scenes().sceneNames().contains("catalogo"));
        QCOMPARE(alerts().shown().size(), 1);
    }
};

QTEST_MAIN(TestBackNavigation)
#include "tst_back_navigation.moc"
