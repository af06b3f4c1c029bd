/*
 * Drives the busy indicator on a test engine and judges it by what stands on the stage: the square
 * boxes found there, the indicator's text item and the handler installed on its switch. A scene's
 * SceneBusyIndicator puts itself behind the switch when it shows, and setBusyIndicator then acts
 * on that last one, whoever calls it. The tests follow this from no scene at all, through repeated
 * flips and a second scene taking over, to the scene's destruction. The rest look at one indicator
 * on its own: a second destroy, the touches it stops, its place above an overlay and its turning
 * spinner.
 */
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/spinner.h"
#include "modules/scene_names.h"
#include "ui/activity_indicator.h"
#include "ui/selection_overlay.h"

#include "overlay_test_support.h"
#include "ui_test_support.h"

using namespace UiTestSupport;

namespace {

// An indicator is recognised by its box alone: a rounded rectangle measuring exactly boxSize both
// ways. Any other rounded rectangle of that size on the stage would be counted too, so a test here
// must not draw one.
QList<RoundedRectObject *> boxes(const Stage &stage)
{
    QList<RoundedRectObject *> found;
    for (RoundedRectObject *box : findAll<RoundedRectObject>(stage.root())) {
        if (box->size() == QSizeF(ActivityIndicator::boxSize, ActivityIndicator::boxSize))
            found.append(box);
    }
    return found;
}

} // namespace

class TestActivityIndicator : public QObject
{
    Q_OBJECT

private:
    // The indicator is built on the fixture's engine and app, so it is made after the fixture and
    // must go before it; cleanup() keeps that order.
    std::unique_ptr<UiFixture> fixture;
    std::unique_ptr<ActivityIndicator> indicator;

    // Counted on the stage and not asked of the indicator, so a box left behind by mistake shows
    // up as one too many.
    int shown() const { return int(boxes(fixture->engine->stage()).size()); }
    // The marker tells a missing text item from one that holds an empty text.
    QString shownText() const
    {
        return indicator->textItem() ? indicator->textItem()->text() : QStringLiteral("<none>");
    }

private slots:
    void init()
    {
        fixture = std::make_unique<UiFixture>();
        indicator = std::make_unique<ActivityIndicator>(*fixture->engine, fixture->app);
    }
    void cleanup()
    {
        indicator.reset();
        fixture.reset();
    }

    // One scene shows the indicator and then the switch is flipped; after each flip the row
    // says how many indicators are on screen.
    void switchMakesAtMostOneIndicator_data()
    {
        // The two lists run side by side: shownAfter[i] is the count after flips[i]. The indicator
        // shown before the first flip is not part of them.
        QTest::addColumn<QList<bool>>("flips");
        QTest::addColumn<QList<int>>("shownAfter");

        // Traced: show() gives 1, switching on again keeps 1, off gives 0, and a second off finds
        // nothing to remove and stays at 0.
        QTest::newRow("on on off off") << QList<bool>{true, false, false} << QList<int>{1, 0, 0};
        QTest::newRow("off then on again") << QList<bool>{false, true, true} << QList<int>{0, 1, 1};
        QTest::newRow("on twice, off once") << QList<bool>{true, true, false} << QList<int>{1, 1, 0};
    }
    void switchMakesAtMostOneIndicator()
    {
        QFETCH(QList<bool>, flips);
        QFETCH(QList<int>, shownAfter);

        // show() comes first because it installs this scene behind the switch; without it the
        // flips would have nobody to act on.
        SceneBusyIndicator scene(*indicator);
        scene.show();
        QCOMPARE(shown(), 1);
        for (int step = 0; step < flips.size(); ++step) {
            indicator->setBusyIndicator(flips[step]);
            QCOMPARE(shown(), shownAfter[step]);
            // Box and text item must come and go together; a text item outliving its box would be
            // caught here.
            QCOMPARE(indicator->textItem() != nullptr, shownAfter[step] == 1);
        }
    }

    // A show while the same scene's indicator is up changes neither the count nor the text. The
    // cart's is then switched off, and another scene's show() without a text gets the loading
    // text, so nothing of the cart's wording carries over.
    void secondShowKeepsTheFirstText()
    {
        SceneBusyIndicator cart(*indicator);
        cart.show(Lang::text("timmer_validation_progress"));
        QCOMPARE(shownText(), Lang::text("timmer_validation_progress"));
        cart.show(Lang::text("timmer_sending_progress"));
        QCOMPARE(shown(), 1);
        QCOMPARE(shownText(), Lang::text("timmer_validation_progress"));
        SceneBusyIndicator catalogue(*indicator);
        indicator->setBusyIndicator(false);
        catalogue.show();
        QCOMPARE(shownText(), Lang::text("timmer_loading_progress"));
    }

    // With no handler installed and no text item made, both calls must pass without effect.
    void switchDoesNothingBeforeAnyScene()
    {
        indicator->setBusyIndicator(true);
        QCOMPARE(shown(), 0);
        indicator->setText(QStringLiteral("nobody"));
        QCOMPARE(indicator->textItem(), nullptr);
    }

    // Switching off needs no knowledge of who showed the indicator: it reaches the handler
    // installed last, and only that one.
    void switchingOffAnywhereRemovesTheLastInstallersIndicator()
    {
        SceneBusyIndicator home(*indicator);
        home.show();
        // e.g. the order sending switches off without knowing which scene showed it
        indicator->setBusyIndicator(false);
        QCOMPARE(shown(), 0);
        QVERIFY(!home.isShowing());

        // A later scene takes the switch over; the earlier one's indicator is its own to end.
        home.show();
        // Both indicators are up now, and the switch belongs to the catalogue. Switching off
        // therefore ends the catalogue's and leaves home's showing.
        SceneBusyIndicator catalogue(*indicator);
        catalogue.show();
        QCOMPARE(indicator->installedHandler(), &catalogue);
        indicator->setBusyIndicator(false);
        QVERIFY(!catalogue.isShowing());
        QVERIFY(home.isShowing());
    }

    // The destroyed scene must also withdraw its handler; otherwise the switch would go on
    // pointing at an object that no longer exists.
    void sceneGoneTakesItsIndicatorAndLeavesTheSwitchIdle()
    {
        auto scene = std::make_unique<SceneBusyIndicator>(*indicator);
        scene->show();
        scene.reset();
        fixture->engine->advance(1);
        QCOMPARE(shown(), 0);
        QCOMPARE(indicator->textItem(), nullptr);
        QCOMPARE(indicator->installedHandler(), nullptr);
        // Switching on after the scene has gone must bring nothing back.
        indicator->setBusyIndicator(true);
        QCOMPARE(shown(), 0);
    }

    // create() gives a handle without any scene or switch. Its second destroy() must do nothing,
    // as an owner may end an indicator that has already ended.
    void destroyTwiceRemovesOnce()
    {
        auto handle = indicator->create();
        QCOMPARE(shown(), 1);
        QCOMPARE(shownText(), Lang::text("timmer_loading_progress"));
        handle->destroy();
        handle->destroy();
        QVERIFY(handle->isDestroyed());
        QCOMPARE(shown(), 0);
        QCOMPARE(indicator->textItem(), nullptr);
    }

    void boxSwallowsTouchesOnItselfOnly()
    {
        int reached = 0;
        // Stands in for a scene that fills the stage. It is added before the indicator and so lies
        // beneath it, and it counts only Began, so that one tap counts as one.
        auto *scene = new RectObject(&fixture->engine->stage().root(), QSizeF(320, 480));
        scene->setAnchor(0, 0);
        scene->setTouchHandler([&](const TouchEvent &event) {
            reached += event.phase == TouchPhase::Began;
            return true;
        });
        SceneBusyIndicator busy(*indicator);
        busy.show();
        const QRectF box = boxes(fixture->engine->stage()).first()->stageBounds();
        // Centred on the safe area, a quarter of its height below the centre.
        QCOMPARE(box.center(), QPointF(160, 240 + 120));
        tapAt(*fixture->engine, box.center());
        QCOMPARE(reached, 0);
        // A point well outside the box: the indicator does not block the rest of the screen.
        tapAt(*fixture->engine, QPointF(20, 20));
        QCOMPARE(reached, 1);
    }

    void standsAboveAnOpenOverlay()
    {
        DataState data;
        SceneManager &scenes = fixture->engine->scenes();
        scenes.registerScene<RecordingParent>("parent");
        registerKitOverlays(scenes, fixture->app, data);
        scenes.gotoScene("parent", {SceneEffect::None, 0, {}});
        SceneBusyIndicator busy(*indicator);
        busy.show(); // shown before the overlay opens: it must still stand above it
        scenes.showOverlay(SceneNames::selection, {SceneEffect::None, 0, {{"tipo", "dates"}}});
        fixture->engine->advance(1);
        tapAt(*fixture->engine, boxes(fixture->engine->stage()).first()->stageBounds().center());
        // Time enough for an overlay to close, had the tap reached its backdrop; checking at once
        // could pass while it was still closing.
        fixture->engine->advance(500);
        QVERIFY(scenes.overlay()); // the touch never reached the overlay's backdrop
        indicator->setBusyIndicator(false);
    }

    void spinnerTurnsWhileShownAndStopsWithIt()
    {
        auto handle = indicator->create();
        SpinnerObject *spinner = handle->spinner();
        QVERIFY(spinner->isSpinning());
        // Exactly three step lengths, so the spinner must stand at step 3.
        fixture->engine->advance(SpinnerObject::stepMilliseconds * 3);
        QCOMPARE(spinner->step(), 3);
        handle->destroy();
        // The engine moves on once after the destroy, and then no spinner may be left in the tree.
        fixture->engine->advance(1);
        QCOMPARE(findAll<SpinnerObject>(fixture->engine->stage().root()).size(), 0);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include below has to stay; without it the
// test's meta-object is not built in.
QTEST_MAIN(TestActivityIndicator)
#include "tst_activity_indicator.moc"
