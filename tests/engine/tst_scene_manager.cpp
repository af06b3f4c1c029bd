/*
 * Runs SceneManager through scene changes, overlays, removals and errors, and checks the order in
 * which scenes hear their handlers. The scene classes at the top write each handler call into one
 * shared journal, and the tests take it out and compare it, so a comparison covers what happened
 * since the last take. Effects progress as a test calls advance() on the engine, which lets it
 * look at views half way. Before each test a new engine is made and the common scene names are
 * registered again; special scenes are registered by the test that needs them.
 */
#include "engine/core/engine.h"
#include "engine/core/key_events.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/system_events.h"
#include "engine/core/timers.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"

#include <QtTest>

#include <stdexcept>

namespace {

// Kept outside the test class because the scene manager makes the scenes, which have no pointer to
// the test. Lines written while an old engine is torn down are cleared by init().
QStringList journal;

// A scene that writes each handler it hears into the journal.
class JournalScene : public Scene
{
public:
    // Tells a scene whose view was made again (2) from a new object of the same name (1).
    int creations = 0;

protected:
    void create(const SceneEvent &event) override
    {
        ++creations;
        note(QStringLiteral("create") + paramsOf(event));
        // The first object in the view, so tests can find it as at(0). Its handler returns true,
        // which keeps the touch from whatever lies beneath.
        auto *backdrop = new RectObject(&view(), QSizeF(320, 480));
        backdrop->setAnchor(0, 0);
        backdrop->setTouchHandler([this](const TouchEvent &) {
            note(QStringLiteral("touched"));
            return true;
        });
    }
    void show(ScenePhase phase, const SceneEvent &event) override
    {
        note(QStringLiteral("show ") + phaseName(phase) + paramsOf(event));
    }
    // Params are left out here, so a hide line is the same whatever the scene was opened with.
    void hide(ScenePhase phase, const SceneEvent &) override { note(QStringLiteral("hide ") + phaseName(phase)); }
    void destroy() override { note(QStringLiteral("destroy")); }

    void note(const QString &what) const { journal << name() + QStringLiteral(": ") + what; }

private:
    static QString phaseName(ScenePhase phase) { return phase == ScenePhase::Will ? "will" : "did"; }
    // Adds a space and the value of "p", giving lines such as "menu: show will first". With no
    // params nothing is added; params without a "p" would leave a lone space at the end.
    static QString paramsOf(const SceneEvent &event)
    {
        return event.params.isEmpty() ? QString() : QStringLiteral(" ") + event.params.value("p").toString();
    }
};

// What a selection overlay hands back, and the parent that takes it.
class SelectionReceiver
{
public:
    virtual ~SelectionReceiver() = default;
    virtual void popupSelect(const QString &choice) = 0;
};

// The two interfaces are separate bases, so an overlay reaches them through parentAs() without
// knowing this class.
class ParentScene
    : public JournalScene
    , public SelectionReceiver
    , public OverlayParentHooks
{
public:
    QStringList received;
    void popupSelect(const QString &choice) override { received << choice; }
    void childOverlayShown() override { note(QStringLiteral("child overlay shown")); }
    void childOverlayHidden() override { note(QStringLiteral("child overlay hidden")); }
};

// An overlay that reports its choice to its parent, once, as it begins to hide.
class SelectionOverlay : public JournalScene
{
public:
    QString choice;

protected:
    void show(ScenePhase phase, const SceneEvent &event) override
    {
        // The base runs first so that the overlay's own line stands before the parent's "child
        // overlay shown" in the journal.
        JournalScene::show(phase, event);
        if (phase == ScenePhase::Will) {
            choice = event.params.value("p").toString();
            // Null when the parent does not implement the interface, as when the overlay is opened
            // over a plain JournalScene.
            if (auto *hooks = parentAs<OverlayParentHooks>())
                hooks->childOverlayShown();
        }
    }
    void hide(ScenePhase phase, const SceneEvent &event) override
    {
        JournalScene::hide(phase, event);
        // The answer goes out in the Will phase, before the closing effect. hide() is called again
        // with Did, so without this test the parent would receive the choice twice.
        if (phase == ScenePhase::Will) {
            if (auto *receiver = parentAs<SelectionReceiver>())
                receiver->popupSelect(choice);
            if (auto *hooks = parentAs<OverlayParentHooks>())
                hooks->childOverlayHidden();
        }
    }
};

// An overlay whose answer opens the next overlay, as a side menu's row opens its form.
class ChainingOverlay : public SelectionOverlay
{
protected:
    // The base hands the choice to the parent first; then the next overlay is asked for while this
    // one's hide() is still running, so the manager has to finish with this overlay from inside
    // its own handler.
    void hide(ScenePhase phase, const SceneEvent &event) override
    {
        SelectionOverlay::hide(phase, event);
        if (phase == ScenePhase::Will && choice == QLatin1String("next"))
            engine().scenes().showOverlay("entrega", {SceneEffect::Fade, 200, {{"p", "form"}}});
    }
};

// An overlay whose answer moves the app to another scene, which removes the overlay's parent
// as it shows (the way a document view leaves the history behind).
class LeavingOverlay : public SelectionOverlay
{
protected:
    void hide(ScenePhase phase, const SceneEvent &event) override
    {
        SelectionOverlay::hide(phase, event);
        if (phase == ScenePhase::Will) {
            // The change comes before the removal, so finpedido is no longer the current scene
            // when it is removed.
            engine().scenes().gotoScene("catalogo");
            engine().scenes().removeScene("finpedido");
        }
        // By this phase the parent has been removed, and parentScene() must be null rather than
        // point at a deleted scene.
        if (phase == ScenePhase::Did)
            note(parentScene() ? QStringLiteral("parent still there") : QStringLiteral("no parent"));
    }
};

// Counts what reaches the callbacks it registered for itself.
class CallbackScene : public JournalScene
{
public:
    int heard = 0;
    // The guarded callback, kept so that a test can call it after the scene has hidden or gone.
    std::function<void(int)> alertAnswer;

protected:
    void show(ScenePhase phase, const SceneEvent &event) override
    {
        JournalScene::show(phase, event);
        // Registered on each arrival, not in create(), because the registrations end as the scene
        // hides and a scene that comes back is not created again.
        if (phase != ScenePhase::Did)
            return;
        Engine &e = engine();
        // Five registrations follow, each tied to this scene as its owner: timer, resize, key,
        // system event and guarded answer. Each adds 1 to heard when triggered, so a full round
        // gives 5.
        e.timers().performWithDelay(1000, [this](const TimerEvent &) { ++heard; }, 1, this);
        e.stage().addResizeListener([this](const ResizeEvent &) { ++heard; }, this);
        // The count goes up and the handler returns false, the value after the comma.
        e.keys().addHandler([this](const KeyEvent &) { return ++heard, false; }, this);
        e.system().addListener([this](const SystemEvent &) { ++heard; }, this);
        alertAnswer = e.guards().guard(this, [this](int) { ++heard; });
    }
};

// A scene that clears away the hidden scenes as it is made, as the home does.
class ClearingScene : public JournalScene
{
protected:
    // create() runs before the leaving scene is told to hide, so this clearing meets a scene that
    // is on its way out but has not heard its hide handlers yet.
    void create(const SceneEvent &event) override
    {
        JournalScene::create(event);
        engine().scenes().removeHiddenScenes();
    }
};

// A scene that hands over to another as it is made, as a coupon's detail without a coupon does.
class HandingOverScene : public JournalScene
{
protected:
    // Starts a second change while the first is still creating its scene, so one gotoScene() runs
    // inside another.
    void create(const SceneEvent &event) override
    {
        JournalScene::create(event);
        engine().scenes().gotoScene("menu");
    }
};

} // namespace

class TestSceneManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    QStringList m_errors;

    SceneManager &scenes() { return m_engine->scenes(); }
    // Returns the lines and leaves the journal empty in one step.
    QStringList takeJournal() { return std::exchange(journal, {}); }

private Q_SLOTS:
    void init()
    {
        journal.clear();
        m_errors.clear();
        m_engine = std::make_unique<TestEngine>();
        // Collected so that tests can check both the number of errors and their text.
        m_engine->errors().setHandler([this](const QString &message) { m_errors << message; });
        scenes().registerScene<JournalScene>("menu");
        scenes().registerScene<JournalScene>("catalogo");
        scenes().registerScene<ParentScene>("finpedido");
        // Two names share one class, so a test can replace one overlay with another and tell them
        // apart by name.
        scenes().registerScene<SelectionOverlay>("popup");
        scenes().registerScene<SelectionOverlay>("entrega");
    }
    void cleanup() { m_engine.reset(); }

    void aGotoRunsTheLifeCycleInOrderAroundItsEffect()
    {
        QVERIFY(scenes().gotoScene("menu", {SceneEffect::None, 0, {{"p", "first"}}}));
        // With no effect the whole cycle is over when gotoScene() returns, without a call to
        // advance().
        QCOMPARE(takeJournal(), (QStringList{"menu: create first", "menu: show will first", "menu: show did first"}));
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("menu"));
        QCOMPARE(scenes().previousSceneName(), QString());

        scenes().gotoScene("catalogo", {SceneEffect::SlideLeft, 300, {{"p", "x"}}});
        // The arriving scene is created before the leaving one starts to hide. Both Did phases are
        // still missing, as they wait for the end of the effect.
        QCOMPARE(takeJournal(), (QStringList{"catalogo: create x", "menu: hide will", "catalogo: show will x"}));
        // Half of the 300 ms. The stage is 320 wide, so the arriving view stands at 320 - 160 =
        // 160 and the leaving one at -160.
        m_engine->advance(150);
        QVERIFY(scenes().isChanging());
        QCOMPARE(scenes().scene("catalogo")->view().x(), 160.0); // half way in from the right
        QCOMPARE(scenes().scene("menu")->view().x(), -160.0);
        m_engine->advance(150);
        QCOMPARE(takeJournal(), (QStringList{"menu: hide did", "catalogo: show did x"}));
        QVERIFY(!scenes().isChanging());
        QCOMPARE(scenes().scene("catalogo")->view().x(), 0.0);
        QVERIFY(!scenes().scene("menu")->view().isVisible());
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("catalogo"));
        QCOMPARE(scenes().previousSceneName(), QStringLiteral("menu"));

        // A hidden scene comes back as it was: no second create.
        scenes().gotoScene("menu", {SceneEffect::CrossFade, 200, {}});
        m_engine->advance(200);
        QCOMPARE(takeJournal(),
                 (QStringList{"catalogo: hide will", "menu: show will", "catalogo: hide did", "menu: show did"}));
        QCOMPARE(scenes().previousSceneName(), QStringLiteral("catalogo"));
    }

    void aGotoDuringAnotherEffectFinishesThatOneFirst()
    {
        scenes().gotoScene("menu");
        scenes().gotoScene("catalogo", {SceneEffect::SlideLeft, 300, {}});
        m_engine->advance(100);
        takeJournal();
        // Asked for 100 ms into a 300 ms slide. The running effect is completed on the spot, so
        // both Did lines of the first change come before anything of the second.
        scenes().gotoScene("finpedido", {SceneEffect::SlideLeft, 300, {}});
        QCOMPARE(takeJournal(),
                 (QStringList{"menu: hide did", "catalogo: show did", "finpedido: create", "catalogo: hide will",
                              "finpedido: show will"}));
        QCOMPARE(scenes().scene("catalogo")->view().x(), 0.0); // at rest before it slides out
        QCOMPARE(scenes().previousSceneName(), QStringLiteral("catalogo"));
    }

    void goingToTheCurrentSceneRedrawsItInPlace()
    {
        scenes().gotoScene("menu");
        takeJournal();
        scenes().gotoScene("menu", {SceneEffect::SlideLeft, 150, {}});
        // All four phases are there without advance(), although a slide of 150 ms was asked for,
        // and there is no create. The scene does not become its own previous scene.
        QCOMPARE(takeJournal(),
                 (QStringList{"menu: hide will", "menu: hide did", "menu: show will", "menu: show did"}));
        QCOMPARE(scenes().previousSceneName(), QString());
    }

    void effectsMoveTheViews_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<QPointF>("arrivingAtHalfTime");
        QTest::addColumn<double>("arrivingOpacity");
        QTest::addColumn<double>("leavingOpacity");
        // The arriving view starts a full screen away: 320 to the left here, or 480 above or below
        // in the next two rows, so half time leaves 160 or 240 to go.
        QTest::newRow("slide right") << int(SceneEffect::SlideRight) << QPointF(-160, 0) << 1.0 << 1.0;
        QTest::newRow("slide up") << int(SceneEffect::SlideUp) << QPointF(0, 240) << 1.0 << 1.0;
        QTest::newRow("slide down") << int(SceneEffect::SlideDown) << QPointF(0, -240) << 1.0 << 1.0;
        QTest::newRow("cross-fade") << int(SceneEffect::CrossFade) << QPointF(0, 0) << 0.5 << 0.5;
        // Fade uses its first half for the leaving scene and its second for the arriving one, so
        // at 200 of 400 ms neither can be seen. A cross-fade has both at 0.5 then.
        QTest::newRow("fade: out, then in") << int(SceneEffect::Fade) << QPointF(0, 0) << 0.0 << 0.0;
    }
    void effectsMoveTheViews()
    {
        QFETCH(int, effect);
        QFETCH(QPointF, arrivingAtHalfTime);
        QFETCH(double, arrivingOpacity);
        QFETCH(double, leavingOpacity);
        scenes().gotoScene("menu");
        scenes().gotoScene("catalogo", {SceneEffect(effect), 400, {}});
        m_engine->advance(200);
        const GroupObject &arriving = scenes().scene("catalogo")->view();
        QCOMPARE(arriving.pos(), arrivingAtHalfTime);
        QCOMPARE(arriving.opacity(), arrivingOpacity);
        QCOMPARE(scenes().scene("menu")->view().opacity(), leavingOpacity);
        m_engine->advance(200);
        QCOMPARE(arriving.pos(), QPointF(0, 0));
        QCOMPARE(arriving.opacity(), 1.0);
    }

    void removingAndRecyclingDestroyTheView()
    {
        scenes().gotoScene("menu");
        scenes().gotoScene("catalogo");
        // This pointer stays valid through recycleScene(), which destroys the view but keeps the
        // scene object.
        auto *menu = static_cast<JournalScene *>(scenes().scene("menu"));
        takeJournal();

        scenes().recycleScene("menu");
        QCOMPARE(takeJournal(), QStringList{"menu: destroy"});
        QVERIFY(!menu->hasView());
        scenes().gotoScene("menu");
        QCOMPARE(scenes().scene("menu"), menu); // the same object, created again
        QCOMPARE(menu->creations, 2);
        takeJournal();

        scenes().removeScene("catalogo");
        QCOMPARE(takeJournal(), QStringList{"catalogo: destroy"});
        QVERIFY(!scenes().scene("catalogo"));
        // Removal deleted the object but not the registration of its name, so going there makes a
        // new scene.
        scenes().gotoScene("catalogo");
        QCOMPARE(static_cast<JournalScene *>(scenes().scene("catalogo"))->creations, 1); // a new one
    }

    void aSceneRemovedAsItLeavesGoesOnceItIsOffScreen()
    {
        // The back rules' way: go home, then remove the scene that was current.
        scenes().gotoScene("menu");
        scenes().gotoScene("catalogo");
        takeJournal();
        scenes().gotoScene("menu", {SceneEffect::SlideRight, 150, {}});
        scenes().removeScene("catalogo");
        // The removal waits, since the scene is still sliding out; destroy comes after the Did
        // lines of both scenes.
        QVERIFY(scenes().scene("catalogo"));
        m_engine->advance(150);
        QCOMPARE(takeJournal(),
                 (QStringList{"catalogo: hide will", "menu: show will", "catalogo: hide did", "menu: show did",
                              "catalogo: destroy"}));
        QVERIFY(!scenes().scene("catalogo"));
    }

    void removingTheCurrentSceneHidesItFirst()
    {
        scenes().gotoScene("menu");
        scenes().gotoScene("catalogo");
        takeJournal();
        scenes().removeScene("catalogo");
        QCOMPARE(takeJournal(), (QStringList{"catalogo: hide will", "catalogo: hide did", "catalogo: destroy"}));
        // No other scene takes the place of the removed one, so there is no current scene until
        // the next goto.
        QCOMPARE(scenes().currentSceneName(), QString());
        scenes().gotoScene("catalogo");
        QCOMPARE(takeJournal().first(), QStringLiteral("catalogo: create"));
        // The removed scene still counts as the previous one, even when the scene that follows has
        // the same name.
        QCOMPARE(scenes().previousSceneName(), QStringLiteral("catalogo"));
    }

    void removeHiddenScenesKeepsOnlyTheCurrentOne()
    {
        scenes().gotoScene("menu");
        scenes().gotoScene("catalogo");
        scenes().gotoScene("finpedido");
        scenes().removeHiddenScenes();
        QCOMPARE(scenes().sceneNames(), QStringList{"finpedido"});
    }

    void anOverlayShowsOverItsParentAndHandsBackItsResult()
    {
        scenes().gotoScene("finpedido");
        auto *parent = static_cast<ParentScene *>(scenes().currentScene());
        takeJournal();

        QVERIFY(scenes().showOverlay("popup", {SceneEffect::Fade, 250, {{"p", "fiscal"}}}));
        // The parent hears of the overlay during its Will phase, before the fade of 250 ms has
        // run.
        QCOMPARE(takeJournal(),
                 (QStringList{"popup: create fiscal", "popup: show will fiscal", "finpedido: child overlay shown"}));
        m_engine->advance(250);
        QCOMPARE(takeJournal(), QStringList{"popup: show did fiscal"});
        QCOMPARE(scenes().overlay()->parentScene(), parent);
        QVERIFY(scenes().isOverlayShowing());
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("finpedido")); // the parent stays current

        scenes().hideOverlay(SceneEffect::ZoomInOutFade, 300);
        // The parent has the answer as soon as hiding starts, with 300 ms of effect still to come.
        QCOMPARE(parent->received, QStringList{"fiscal"});
        QCOMPARE(takeJournal(), (QStringList{"popup: hide will", "finpedido: child overlay hidden"}));
        // False from the start of the hiding, while overlay() keeps returning the object until the
        // effect ends.
        QVERIFY(!scenes().isOverlayShowing());
        m_engine->advance(300);
        // A closed overlay is destroyed, unlike a scene, which stays hidden and can come back.
        QCOMPARE(takeJournal(), (QStringList{"popup: hide did", "popup: destroy"}));
        QVERIFY(!scenes().overlay());
        QCOMPARE(parent->received, QStringList{"fiscal"}); // once, not again as it finished hiding
    }

    void anOverlayOverAParentWithoutTheInterfaceReachesNobody()
    {
        scenes().gotoScene("menu");
        scenes().showOverlay("popup", {SceneEffect::None, 0, {{"p", "x"}}});
        // The menu is a plain JournalScene, so the lookup gives null; closing the overlay then
        // sends no answer and reports no error.
        QVERIFY(!scenes().overlay()->parentAs<SelectionReceiver>());
        scenes().hideOverlay();
        QVERIFY(m_errors.isEmpty());
    }

    void aNewOverlayReplacesTheOneShowingAndAnswersToTheSameParent()
    {
        scenes().gotoScene("finpedido");
        auto *parent = static_cast<ParentScene *>(scenes().currentScene());
        scenes().showOverlay("entrega", {SceneEffect::None, 0, {{"p", "delivery"}}});
        // The overlay showing is closed first, which makes it hand back "delivery". The new one
        // gets the scene as its parent, not the overlay it replaces, so both answers arrive in the
        // same list in order.
        scenes().showOverlay("popup", {SceneEffect::None, 0, {{"p", "address"}}});
        QCOMPARE(scenes().overlayName(), QStringLiteral("popup"));
        QCOMPARE(scenes().overlay()->parentScene(), parent);
        scenes().hideOverlay();
        QCOMPARE(parent->received, (QStringList{"delivery", "address"}));
    }

    void aGotoClosesTheOverlayFirst()
    {
        scenes().gotoScene("finpedido");
        scenes().showOverlay("popup", {SceneEffect::None, 0, {{"p", "x"}}});
        takeJournal();
        scenes().gotoScene("menu");
        const QStringList log = takeJournal();
        // The overlay goes through its whole closing, destroy included, before the arriving scene
        // is created at index 4.
        QCOMPARE(
            log.mid(0, 4),
            (QStringList{"popup: hide will", "finpedido: child overlay hidden", "popup: hide did", "popup: destroy"}));
        QCOMPARE(log.at(4), QStringLiteral("menu: create"));
        QVERIFY(!scenes().overlay());
    }

    void aModalOverlayKeepsTouchesFromTheSceneBeneath_data()
    {
        QTest::addColumn<int>("modality");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("modal") << int(OverlayModality::Modal) << QStringList{};
        QTest::newRow("not modal") << int(OverlayModality::NotModal) << QStringList{"finpedido: touched"};
    }
    void aModalOverlayKeepsTouchesFromTheSceneBeneath()
    {
        QFETCH(int, modality);
        QFETCH(QStringList, heard);
        scenes().gotoScene("finpedido");
        OverlayOptions options;
        options.time = 0;
        options.modality = OverlayModality(modality);
        scenes().showOverlay("popup", options);
        // The overlay's own backdrop only covers the top of the screen here.
        static_cast<RectObject *>(scenes().overlay()->view().at(0))->setSize(QSizeF(320, 100));
        takeJournal();
        // A point below the shrunken backdrop, whose height is now 100, so the modality alone
        // decides whether the scene hears it.
        m_engine->stage().touches().touch(TouchPhase::Began, {160, 300}, 0);
        QCOMPARE(takeJournal(), heard);
        // A second touch id, as the first touch has not ended. At y 50 it meets the backdrop,
        // which answers in both rows.
        m_engine->stage().touches().touch(TouchPhase::Began, {160, 50}, 1);
        QCOMPARE(takeJournal(), QStringList{"popup: touched"});
    }

    void aThrowingHandlerIsReportedAndTheSceneStillArrives()
    {
        struct FaultyScene : JournalScene
        {
        protected:
            void create(const SceneEvent &event) override
            {
                // The base has written its line and made the backdrop by the time of the throw, so
                // the view is partly built.
                JournalScene::create(event);
                throw std::runtime_error("create broke");
            }
        };
        scenes().registerScene<FaultyScene>("faulty");
        scenes().gotoScene("menu");
        takeJournal();
        // The change still counts as made: the result is true and the exception's text goes to the
        // error handler.
        QVERIFY(scenes().gotoScene("faulty", {SceneEffect::Fade, 100, {}}));
        m_engine->advance(100);
        QCOMPARE(m_errors, QStringList{"create broke"});
        QCOMPARE(takeJournal(),
                 (QStringList{"faulty: create", "menu: hide will", "faulty: show will", "menu: hide did",
                              "faulty: show did"}));
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("faulty"));
    }

    void aSceneMayRemoveItselfFromItsOwnHandler()
    {
        // The back button's way: remove this scene, go home, and carry on in the same handler.
        struct LeavingScene : JournalScene
        {
        protected:
            void create(const SceneEvent &event) override
            {
                JournalScene::create(event);
                auto *button = new RectObject(&view(), QSizeF(50, 50));
                button->setPos(25, 25);
                button->setTapHandler([this](const TapEvent &) {
                    // The scene is removed while its own tap handler is on the stack. The calls to
                    // name(), engine() and note() need a live object, so deletion has to wait
                    // until the handler has returned.
                    engine().scenes().removeScene(name());
                    engine().scenes().gotoScene("menu"); // ends the other finger's touch on the way
                    note(QStringLiteral("still running"));
                    return true;
                });
            }
        };
        scenes().registerScene<LeavingScene>("fichaproducto");
        scenes().gotoScene("fichaproducto");
        TouchDispatcher &touches = m_engine->stage().touches();
        touches.touch(TouchPhase::Began, {200, 300}, 1); // another finger rests on the backdrop
        touches.touch(TouchPhase::Began, {25, 25}, 0);
        touches.touch(TouchPhase::Ended, {25, 25}, 0);
        QVERIFY(takeJournal().contains("fichaproducto: still running"));
        // Even a step of no time lets the postponed deletion happen.
        m_engine->advance(0);
        QVERIFY(!scenes().scene("fichaproducto"));
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("menu"));
    }

    void anOverlayReplacedFromItsOwnAnswerLeavesTheStage()
    {
        scenes().registerScene<ChainingOverlay>("settings");
        scenes().gotoScene("finpedido");
        scenes().showOverlay("settings", {SceneEffect::None, 0, {{"p", "next"}}});
        // A QPointer turns null if the view is deleted, so the check below can accept either a
        // deleted view or one taken off the stage.
        QPointer<GroupObject> menuView = &scenes().overlay()->view();
        takeJournal();

        // The choice "next" makes the overlay open entrega from inside this call. The old overlay
        // must then go at once and not run out its own 200 ms fade.
        scenes().hideOverlay(SceneEffect::Fade, 200);
        QCOMPARE(scenes().overlayName(), QStringLiteral("entrega"));
        QVERIFY(!menuView || menuView->isRemoved());
        QVERIFY(takeJournal().contains("settings: destroy"));
        m_engine->advance(200);
        takeJournal();
        // The old menu's backdrop took the whole screen: now only the form hears a touch.
        m_engine->stage().touches().touch(TouchPhase::Began, {160, 240});
        QCOMPARE(takeJournal(), QStringList{"entrega: touched"});
    }

    void theLeavingSceneIsHiddenBeforeItGoes_data()
    {
        QTest::addColumn<QString>("arriving");
        QTest::addColumn<QStringList>("leaving");
        // In the first row the leaving scene must hear both hide phases before its destroy,
        // although the removal is asked for during create(). In the second row nothing removes it,
        // so it ends hidden.
        QTest::newRow("arriving scene removes the hidden ones")
            << "clearing" << QStringList{"finpedido: hide will", "finpedido: hide did", "finpedido: destroy"};
        QTest::newRow("arriving scene hands over to a third")
            << "handing" << QStringList{"finpedido: hide will", "finpedido: hide did"};
    }
    void theLeavingSceneIsHiddenBeforeItGoes()
    {
        QFETCH(QString, arriving);
        QFETCH(QStringList, leaving);
        scenes().registerScene<ClearingScene>("clearing");
        scenes().registerScene<HandingOverScene>("handing");
        // Registers the name that init() gave to ParentScene again, now with the class the cast
        // below depends on.
        scenes().registerScene<CallbackScene>("finpedido");
        scenes().gotoScene("finpedido");
        auto *cart = static_cast<CallbackScene *>(scenes().currentScene());
        takeJournal();

        scenes().gotoScene(arriving, {SceneEffect::SlideLeft, 150, {}});
        m_engine->advance(150);
        QStringList heard;
        for (const QString &line : takeJournal()) {
            // Lines of the arriving scenes differ between the rows, so just those of the leaving
            // scene are compared.
            if (line.startsWith("finpedido: "))
                heard << line;
        }
        QCOMPARE(heard, leaving);
        // In the clearing row the scene has been deleted and cart must not be used, so its counter
        // is read only while the scene exists.
        if (scenes().scene("finpedido")) { // still there: its callbacks ended all the same
            m_engine->stage().resizeWindow(QSize(480, 320));
            // As long as the timer's delay, so a timer that outlived the hiding would count here.
            m_engine->advance(1000);
            QCOMPARE(cart->heard, 0);
        }
        const Scene *left = scenes().scene("finpedido");
        QVERIFY(!left || !left->hasView() || !left->view().isVisible());
    }

    void nothingOnItsWayOutTakesATouch()
    {
        scenes().gotoScene("finpedido");
        scenes().gotoScene("menu", {SceneEffect::Fade, 400, {}});
        takeJournal();
        // A quarter of the 400 ms fade, while the leaving scene is still partly visible. The check
        // is limited to that scene and leaves open whether the arriving one hears the touch.
        m_engine->advance(100); // the cart still fades out
        m_engine->stage().touches().touch(TouchPhase::Began, {160, 240});
        QVERIFY(!takeJournal().contains("finpedido: touched"));

        m_engine->advance(400);
        scenes().showOverlay("popup", {SceneEffect::None, 0, {{"p", "x"}}});
        scenes().hideOverlay(SceneEffect::Fade, 300);
        m_engine->advance(100);
        m_engine->stage().touches().touch(TouchPhase::Began, {160, 240}, 1);
        const QStringList heard = takeJournal();
        // The closing overlay ignores the touch itself but goes on blocking it until its fade
        // ends.
        QVERIFY(!heard.contains("popup: touched"));
        QVERIFY(!heard.contains("menu: touched")); // the fading overlay still keeps the scene beneath

        m_engine->advance(300);
        scenes().gotoScene("finpedido");
        takeJournal();
        // New touch ids are used throughout because none of the earlier touches was ended.
        m_engine->stage().touches().touch(TouchPhase::Began, {160, 240}, 2);
        QCOMPARE(takeJournal(), QStringList{"finpedido: touched"}); // shown again, it answers again
    }

    void anOverlayWhoseParentGoesReachesNoParent_data()
    {
        QTest::addColumn<int>("fadeMs");
        // With 0 both hide phases run inside hideOverlay(); with 300 the parent disappears while
        // the overlay is still due to finish its fade.
        QTest::newRow("closing at once") << 0;
        QTest::newRow("fading out") << 300;
    }
    void anOverlayWhoseParentGoesReachesNoParent()
    {
        QFETCH(int, fadeMs);
        scenes().registerScene<LeavingOverlay>("options");
        scenes().gotoScene("finpedido");
        scenes().showOverlay("options", {SceneEffect::None, 0, {{"p", "document"}}});
        takeJournal();

        scenes().hideOverlay(SceneEffect::Fade, fadeMs);
        // The extra millisecond moves the clock in the 0 row as well.
        m_engine->advance(fadeMs + 1);
        const QStringList log = takeJournal();
        // Written in the Did phase, after the overlay's own answer had the parent removed.
        QVERIFY2(log.contains("options: no parent"), qPrintable(log.join('\n')));
        QVERIFY(!scenes().overlay());
        QVERIFY(!scenes().scene("finpedido"));
        QCOMPARE(scenes().currentSceneName(), QStringLiteral("catalogo"));
    }

    void aScenesOwnCallbacksEndAsItHidesAndComeBackWithIt()
    {
        scenes().registerScene<CallbackScene>("cupones");
        scenes().gotoScene("cupones");
        auto *scene = static_cast<CallbackScene *>(scenes().currentScene());
        bool turned = false;
        // Triggers each of the five registrations once. The flag turns the window a different way
        // on each call, so the size really changes, and 1000 ms is the delay of the one-shot
        // timer.
        const auto everyKind = [this, scene, &turned] {
            turned = !turned;
            m_engine->stage().resizeWindow(turned ? QSize(480, 320) : QSize(320, 480));
            m_engine->keys().dispatch(KeyEvent{QStringLiteral("back"), KeyPhase::Down});
            m_engine->system().post(SystemEvent::ApplicationSuspend);
            scene->alertAnswer(0);
            m_engine->advance(1000);
        };
        everyKind();
        QCOMPARE(scene->heard, 5);

        scene->heard = 0;
        // Hiding ends the first set and showing registers a new one. If the old listeners stayed,
        // resize, key and system event would count twice and give 8.
        scenes().gotoScene("cupones"); // hidden and shown again in place: one set, not two
        everyKind();
        QCOMPARE(scene->heard, 5);
        scene->heard = 0;
        scenes().gotoScene("menu");
        // The hidden scene still exists, so its stored answer can be called; the guard keeps it
        // from counting.
        everyKind();
        QCOMPARE(scene->heard, 0);

        scenes().gotoScene("cupones");
        everyKind();
        QCOMPARE(scene->heard, 5);
        scene->heard = 0;
        // Copied because the member goes with the scene, and scene itself must not be used once
        // the removal is done.
        const auto answer = scene->alertAnswer;
        scenes().removeScene("cupones");
        m_engine->advance(1000);
        QVERIFY(!scenes().scene("cupones")); // deleted now
        // An alert still open when its scene went, and everything else: nothing reaches it.
        answer(0);
        // No comparison follows these triggers: a callback that still ran would write to a scene
        // that has been deleted.
        m_engine->stage().resizeWindow(QSize(700, 400));
        m_engine->keys().dispatch(KeyEvent{QStringLiteral("back"), KeyPhase::Down});
        m_engine->system().post(SystemEvent::ApplicationResume);
        m_engine->advance(1000);
    }

    void unknownNamesAreReportedNotShown()
    {
        QVERIFY(!scenes().gotoScene("nowhere"));
        // The name is registered, but an overlay needs a current scene as its parent, so this is
        // the second of the two errors.
        QVERIFY(!scenes().showOverlay("popup")); // no scene to show it over
        QVERIFY(scenes().currentSceneName().isEmpty());
        QCOMPARE(m_errors.size(), 2);
        QVERIFY(m_errors.first().contains("nowhere"));
    }
};

QTEST_MAIN(TestSceneManager)
#include "tst_scene_manager.moc"
