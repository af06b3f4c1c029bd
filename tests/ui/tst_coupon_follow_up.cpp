// What a screen does with a coupon rule's follow-up: the wait, the notice and the cart, the
// gift selector and the cart's redraw, for the screen that asked and for one that leaves.

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/scripted_alerts.h"
#include "modules/scene_names.h"
#include "modules/scene_params/coupon_selector_params.h"
#include "sales/coupon_records.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_callbacks.h"

#include "counting_scene.h"
#include "ui_test_support.h"

#include <QtTest>

namespace {

// The scene that asks for the follow-up. init() registers it and goes there, so each test starts
// on it.
const QString caller = QStringLiteral("caller");

} // namespace

// Time passes only when a test advances the engine, so the wait can be checked to the millisecond.
// Outcomes are read from the current scene's name, the scripted alerts and the count of shows per
// scene.
class TestCouponFollowUp : public QObject
{
    Q_OBJECT

private:
    // Optional, so that init() can build a new engine for each test and cleanup() can destroy it
    // with its scenes.
    std::optional<UiTestSupport::UiFixture> f;
    // The scenes count into these entries, so the map must not be cleared while an engine with
    // scenes lives; cleanup() has ended the old one before init() clears it.
    QMap<QString, int> shows;

    TestEngine &engine() { return *f->engine; }
    QString current() { return engine().scenes().currentSceneName(); }
    // The 1000 ms let the change of scene finish before the test goes on.
    void go(const QString &scene)
    {
        engine().scenes().gotoScene(scene);
        engine().advance(1000);
    }
    // Binds the callbacks to the caller's own scene object, which has to exist by then; init()
    // sees to that by going there first.
    ScreenCallbacks callerCallbacks() { return ScreenCallbacks(*engine().scenes().scene(caller)); }
    static CouponFollowUp followUp(bool notice, bool cart)
    {
        CouponFollowUp followUp;
        followUp.notice = notice;
        followUp.openCart = cart;
        return followUp;
    }

private slots:
    void init()
    {
        f.emplace();
        shows.clear();
        // Cart, selector and home are all plain counting scenes, so a follow-up can open them
        // without their real data. The name is captured by value because the factory runs after
        // the loop has moved on.
        for (const QString &name : {caller, SceneNames::cart, SceneNames::couponSelector, SceneNames::home})
            engine().scenes().registerScene(name,
                                            [this, name] { return std::make_unique<CountingScene>(shows[name]); });
        go(caller);
    }
    void cleanup() { f.reset(); }

    // Notice and cart are independent wishes, hence all four combinations.
    void theNoticeAndTheCartFollowAfter150ms_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("cart");
        QTest::newRow("both") << true << true;
        QTest::newRow("notice only") << true << false;
        QTest::newRow("cart only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void theNoticeAndTheCartFollowAfter150ms()
    {
        QFETCH(bool, notice);
        QFETCH(bool, cart);

        CouponFollowUps::carryOut(engine(), callerCallbacks(), followUp(notice, cart));
        // One millisecond short of the delay neither the notice nor the move may have come. The
        // next one ends the wait, and the further 1000 ms let a change of scene finish.
        engine().advance(CouponFollowUps::delayMs - 1);
        QVERIFY(engine().scriptedAlerts().shown().isEmpty());
        QCOMPARE(current(), caller);
        engine().advance(1);
        engine().advance(1000);

        QCOMPARE(engine().scriptedAlerts().shown().size(), notice ? 1 : 0);
        if (notice) {
            const Alert &alert = engine().scriptedAlerts().shown().at(0);
            QCOMPARE(alert.title, Lang::text(QStringLiteral("coupon_action_apply_coupon")));
            QCOMPARE(alert.message, Lang::text(QStringLiteral("coupon_confirmation_message_applied_status")));
            QCOMPARE(alert.buttons, QStringList{Lang::text(QStringLiteral("action_accept"))});
        }
        QCOMPARE(current(), cart ? SceneNames::cart : caller);
    }

    // The wait is the caller's: a screen left meanwhile tells nothing and goes nowhere; one that
    // hands the follow-up over as it leaves has it carried out all the same.
    void theWaitEndsWithItsScreenUnlessHandedOver_data()
    {
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("the caller's wait") << false;
        QTest::newRow("handed over as it leaves") << true;
    }
    void theWaitEndsWithItsScreenUnlessHandedOver()
    {
        QFETCH(bool, handedOver);
        // The handed-over form takes only the engine and no callbacks, so nothing ties its wait to
        // the screen being left.
        if (handedOver)
            CouponFollowUps::carryOutAfterLeaving(engine(), followUp(true, true));
        else
            CouponFollowUps::carryOut(engine(), callerCallbacks(), followUp(true, true));
        // No time has passed since the request, so the caller is left well inside the wait. Handed
        // over, the follow-up still tells its notice and moves on from home to the cart.
        engine().scenes().gotoScene(SceneNames::home);
        engine().advance(1000);

        QCOMPARE(engine().scriptedAlerts().shown().size(), handedOver ? 1 : 0);
        QCOMPARE(current(), handedOver ? SceneNames::cart : SceneNames::home);
    }

    // At once: the gift selector with the coupon on its gifts step.
    void theGiftSelectorOpensWithTheCoupon()
    {
        const auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("CUP");

        CouponFollowUps::carryOut(engine(), callerCallbacks(), CouponFollowUp::giftsToChoose(coupon));
        engine().advance(1000);

        QCOMPARE(current(), SceneNames::couponSelector);
        // lastParams is shared by all counting scenes, so it is read only once the selector is
        // known to be the current one.
        const CouponSelectorParams params = CouponSelectorParams::fromParams(CountingScene::lastParams);
        // Shared pointers compare by address: the selector must get this very coupon, not an equal
        // copy.
        QCOMPARE(params.cuponItem.value<CouponPtr>(), coupon);
        QVERIFY(params.tipoSeleccion == CouponSelectorParams::gifts);
        QVERIFY(engine().scriptedAlerts().shown().isEmpty());
    }

    // The cart is drawn anew only when it is the scene on screen.
    void theCartIsRedrawnOnlyWhenShown_data()
    {
        QTest::addColumn<bool>("onTheCart");
        QTest::newRow("on the cart") << true;
        QTest::newRow("elsewhere") << false;
    }
    void theCartIsRedrawnOnlyWhenShown()
    {
        QFETCH(bool, onTheCart);
        if (onTheCart)
            go(SceneNames::cart);
        const QString before = current();
        // Going to the cart has already counted, so only the difference from here on tells of a
        // redraw.
        const int cartShows = shows.value(SceneNames::cart);

        // The asker is whatever scene is on screen: the cart itself in one row, the caller in the
        // other.
        CouponFollowUps::carryOut(engine(), ScreenCallbacks(*engine().scenes().currentScene()),
                                  CouponFollowUp::cartRedrawn());
        engine().advance(1000);

        // A redraw shows the cart again in place; it must not lead a screen elsewhere to the cart.
        QCOMPARE(current(), before);
        QCOMPARE(shows.value(SceneNames::cart), cartShows + (onTheCart ? 1 : 0));
    }
};

QTEST_MAIN(TestCouponFollowUp)
#include "tst_coupon_follow_up.moc"
