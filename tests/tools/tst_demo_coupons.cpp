// ctest-label: net
// The coupons on the demo's data: a demo user signed in goes from the home's coupons button to
// the list of the back office's coupons, opens the gift coupon's detail and, from it, the
// selector of the articles it asks for.

#include "demo_session.h"

#include "sales/coupon_records.h"
#include "screens/coupons/coupon_info_scene.h"
#include "screens/coupons/coupon_list_scene.h"
#include "screens/coupons/coupon_selector_scene.h"

// Walks the coupon screens in one run: sign in, list, detail, selector. Each step works on what
// the one before it opened, and a failed check returns from the test at once, so a later step
// never runs on a scene that did not open. The pictures are saved after the checks of their
// screen.
class TestDemoCoupons : public QObject
{
    Q_OBJECT

private slots:
    void fromTheHomeToTheGiftCouponsArticles()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        Application &app = harness.app().app();
        QVERIFY(app.data().coupons.size() >= 4);
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::home);
        QVERIFY(harness.open(SceneNames::couponList));
        auto *list = dynamic_cast<CouponListScene *>(harness.scenes().scene(SceneNames::couponList));
        QVERIFY(list);
        // The cards sit several to a row, so the rows' sizes are added up: rows of 3 and 1 make 4
        // cards.
        int cards = 0;
        for (const CouponListRows::Row &row : list->rows())
            cards += int(row.coupons.size());
        QCOMPARE(cards, int(app.data().visibleCoupons.size()));
        harness.saveScreen(QStringLiteral("demo-cuponList"));

        const std::optional<qsizetype> gift = CouponRecords::indexByCode(app.data(), QStringLiteral("AGUAREGALO"));
        QVERIFY(gift);
        // The detail is opened by position, not by code; the check above keeps an unknown code
        // from being dereferenced.
        QVERIFY(harness.open(SceneNames::couponInfo, {{QStringLiteral("index"), *gift}}));
        auto *detail = dynamic_cast<CouponInfoScene *>(harness.scenes().scene(SceneNames::couponInfo));
        QVERIFY(detail && !detail->selectorRect().isEmpty());
        QVERIFY(harness.texts().contains(QStringLiteral("Servilletas de regalo")));
        harness.saveScreen(QStringLiteral("demo-cuponInfo"));
        harness.tap(detail->selectorRect().center());
        // Two waits in this order: the detail's follow-up delay before the selector is looked for,
        // then the selector's own search delay before its candidates are counted. Each goes 10 ms
        // past its limit.
        harness.advance(CouponInfoScene::followUpDelayMs + 10);
        harness.settle();
        harness.advance(CouponSelectorScene::searchDelayMs + 10);
        auto *selector = dynamic_cast<CouponSelectorScene *>(harness.scenes().scene(SceneNames::couponSelector));
        QVERIFY(selector);
        QCOMPARE(selector->candidates().size(), 1);
        harness.saveScreen(QStringLiteral("demo-cuponSelector"));
    }
};

QTEST_MAIN(TestDemoCoupons)
#include "tst_demo_coupons.moc"
