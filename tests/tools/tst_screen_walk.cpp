// ctest-label: net
// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
// Every scene and overlay of the app, on the demo's data, at the four window sizes: a demo user
// signed in with two lines in the cart opens each in turn. Each picture goes into the build
// tree's "screen-walk/" folder with its index page, and the walk fails on what a person would
// see wrong there: a text cut at its box or shown as a text key, an amount or a button label
// shortened with dots, two texts over each other, an icon in the colour of its ground, an
// element partly outside the window, a touch target with nothing of its own shown. The stops
// are a table: a new scene is one line of it, and the last test checks that no registered name
// is left out.

#include "demo_session.h"

#include "../screens/sight_problems.h"
#include "../screens/text_problems.h"

#include "modules/scene_params/cart_params.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/payment_page_params.h"
#include "modules/scene_params/product_sheet_params.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/scene_params/sign_in_params.h"
#include "sales/coupon_records.h"
#include "sales/line_insertion.h"
#include "screens/coupons/coupon_selector_scene.h"
#include "ui/coupon_follow_up.h"
#include "ui/selection_params.h"
#include "ui/text_entry_overlay.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace {

// What a stop's opening may need of the demo's data.
struct WalkData
{
    QString article;     // a plain article, of the longest name the data hold
    QString articleName; // its name, as the catalogue hands it to the product sheet
    QString variantWear; // an article sold by size and colour
    QString promotion;   // a promotion in force
    qsizetype giftCoupon = 0;
};

// One stop of the walk: a scene, or an overlay over the scene `over`, entered with `params`;
// `reach`, when set, gets there instead (for a scene only another one opens with its state).
using Params = std::function<QVariantMap(const WalkData &)>;
using Reach = std::function<bool(ScreenHarness &, const WalkData &)>;

struct Stop
{
    QString name;
    QString over; // empty: a scene
    Params params;
    Reach reach;
};

QVariantMap noParams(const WalkData &)
{
    return {};
}

Stop scene(const QString &name, Params params = noParams)
{
    return {name, {}, std::move(params), {}};
}

Stop overlay(const QString &name, const QString &over, Params params = noParams)
{
    return {name, over, std::move(params), {}};
}

Stop reachedBy(const QString &name, Reach reach)
{
    return {name, {}, noParams, std::move(reach)};
}

// The gift coupon's selector of the articles it asks for, as its detail's selector row opens it.
bool couponSelector(ScreenHarness &harness, const WalkData &data)
{
    Application &app = harness.app().app();
    const CouponPtr coupon = CouponRecords::atIndex(app.data(), data.giftCoupon);
    if (!coupon)
        return false;
    CouponFollowUps::openSelector(harness.engine(), coupon, CouponFollowUps::SelectorStep::ObjectiveProducts);
    harness.settle();
    harness.advance(CouponSelectorScene::searchDelayMs + 10);
    return harness.scenes().currentSceneName() == SceneNames::couponSelector;
}

QVariantMap sale(const QString &article)
{
    SaleParams params;
    params.codi = article;
    return params.toParams();
}

// The walk, in the order a visit might take. The splash goes last: it opens the sign-in form
// on its own a second later.
const QList<Stop> &stops()
{
    static const QList<Stop> walk{
        scene(SceneNames::home),
        overlay(SceneNames::sideMenu, SceneNames::home),
        overlay(SceneNames::languageSelector, SceneNames::home),
        overlay(SceneNames::questionForm, SceneNames::home),
        overlay(SceneNames::signIn, SceneNames::home,
                [](const WalkData &) {
                    return SignInParams{true, false}.toParams();
                }),
        overlay(SceneNames::textEntry, SceneNames::home,
                [](const WalkData &) {
                    TextEntryParams params;
                    params.tipo = QStringLiteral("short");
                    params.label = Lang::text(QStringLiteral("common_observations"));
                    return params.toParams();
                }),
        scene(SceneNames::catalogue),
        overlay(SceneNames::selection, SceneNames::catalogue,
                [](const WalkData &) {
                    // Under the header's filter button, as the catalogue opens it.
                    PopupParams params;
                    params.tipo = QStringLiteral("filtrescataleg");
                    params.x = 200;
                    return params.toParams();
                }),
        overlay(SceneNames::searchPanel, SceneNames::catalogue,
                [](const WalkData &) {
                    return SearchPanelParams{QStringLiteral("producte"), {}}.toParams();
                }),
        overlay(SceneNames::searchBar, SceneNames::catalogue,
                [](const WalkData &) {
                    return SearchPanelParams{QStringLiteral("producte"), {}}.toParams();
                }),
        overlay(SceneNames::salePopup, SceneNames::catalogue, [](const WalkData &data) { return sale(data.article); }),
        scene(SceneNames::productSheet,
              [](const WalkData &data) {
                  return ProductSheetParams{data.article, data.articleName, -1, {}, 0}.toParams();
              }),
        overlay(SceneNames::imageViewer, SceneNames::productSheet,
                [](const WalkData &data) {
                    return QVariantMap{{QStringLiteral("codi"), data.article}};
                }),
        scene(SceneNames::cart),
        overlay(SceneNames::delivery, SceneNames::cart),
        scene(SceneNames::paymentPage,
              [](const WalkData &) {
                  return PaymentPageParams{QStringLiteral("20260316101500_101500_C0001"), QStringLiteral("1240"),
                                           QStringLiteral("pedido")}
                      .toParams();
              }),
        scene(SceneNames::promotionSelector,
              [](const WalkData &data) {
                  return QVariantMap{{QStringLiteral("valor"), data.promotion},
                                     {QStringLiteral("valor_lin"), 1},
                                     {QStringLiteral("tipoSeleccion"), 0}};
              }),
        scene(SceneNames::couponList),
        scene(SceneNames::couponInfo,
              [](const WalkData &data) {
                  return QVariantMap{{QStringLiteral("index"), data.giftCoupon}};
              }),
        reachedBy(SceneNames::couponSelector, couponSelector),
        scene(SceneNames::documentHistory),
        scene(SceneNames::receipts),
        scene(SceneNames::commercialDocuments),
        scene(SceneNames::customerData),
        scene(SceneNames::about),
        scene(SceneNames::aboutPanes,
              [](const WalkData &) {
                  return QVariantMap{{QStringLiteral("tipo"), QStringLiteral("about")}};
              }),
        scene(SceneNames::contact),
        scene(SceneNames::queries),
        scene(SceneNames::splash),
    };
    return walk;
}

QString folder()
{
    return QFileInfo(ScreenPictures::folder()).dir().filePath(QStringLiteral("screen-walk"));
}

} // namespace

class TestScreenWalk : public QObject
{
    Q_OBJECT

    // The largest the data allow, as a back office may fill them: a 50-character name, the
    // customer's names and address as long, and a line worth seven digits.
    static void makeEverythingLongest(DataState &data, WalkData &walk)
    {
        const QString name = QStringLiteral("Aceite de oliva virgen extra Campo Real garrafa 5l");
        for (Article &article : data.articles) {
            if (article.codic_article == walk.article)
                article.desc_article = name;
        }
        walk.articleName = name;
        data.customer.nom_client = QStringLiteral("Restaurante y Cafetería del Puerto Deportivo, S.L.");
        data.customer.nom_comercial = QStringLiteral("Bar Restaurante Cafetería El Puerto de Tarragona");
        data.customer.domicili = QStringLiteral("Avinguda de la Mare de Déu de Montserrat 123, local 4");
        data.customer.dom_entrega = data.customer.domicili;
    }

    static bool prepare(DemoSession &demo, WalkData &walk, bool longest = false)
    {
        Application &app = demo.harness().app().app();
        DataState &data = app.data();
        for (const Article &article : std::as_const(data.articles)) {
            const bool plain = article.variante1.isEmpty() && !article.desc_ampliada.isEmpty();
            if (plain && article.desc_article.size() > walk.articleName.size()) {
                walk.article = article.codic_article;
                walk.articleName = article.desc_article;
            }
            if (walk.variantWear.isEmpty() && !article.variante2.isEmpty())
                walk.variantWear = article.codic_article;
        }
        if (!data.promotionHeaders.isEmpty())
            walk.promotion = data.promotionHeaders.first().CODIGO;
        walk.giftCoupon = CouponRecords::indexByCode(data, QStringLiteral("AGUAREGALO")).value_or(0);
        if (longest)
            makeEverythingLongest(data, walk);
        // Two lines, so that the cart, its delivery form and its totals have something to show.
        LineRequest first;
        first.num_producto = walk.article;
        first.Cantidad = longest ? 999996 : 12;
        LineRequest second;
        second.num_producto = data.articles.last().codic_article;
        second.Cantidad = 3;
        return !walk.article.isEmpty() && insertLine(app.sales(), first) && insertLine(app.sales(), second);
    }

    static QStringList seenProblems(const ScreenHarness &harness)
    {
        return TextProblems::find(harness.stage()) + TextProblems::shortened(harness.stage())
            + TextProblems::overlapping(harness.stage()) + SightProblems::find(harness.stage(), harness.scenes());
    }

    static bool visit(ScreenHarness &harness, const Stop &stop, const WalkData &data)
    {
        if (harness.scenes().overlay())
            harness.scenes().hideOverlay();
        harness.settle();
        bool opened = false;
        if (stop.reach)
            opened = stop.reach(harness, data);
        else if (stop.over.isEmpty())
            opened = harness.open(stop.name, stop.params(data));
        else
            opened = harness.open(stop.over) && harness.openOverlay(stop.name, stop.params(data));
        // What a scene draws a moment after it shows (data checks), and what it fetches from
        // the demo's web server (thumbnails), which arrives through the event loop.
        for (int step = 0; step < 12; ++step) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
            harness.advance(50);
        }
        harness.settle();
        return opened;
    }

    // The busy box goes when a scene's work ends, some of it over the demo's web server (the
    // product sheet's media list): the picture and the look are of the settled scene. False
    // when the box stays up longer than any demo work takes.
    static bool waitWhileBusy(ScreenHarness &harness)
    {
        constexpr qint64 patienceMs = 30000;
        QElapsedTimer waited;
        waited.start();
        while (harness.app().busyIndicator().isShowing()) {
            if (waited.elapsed() > patienceMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
            harness.advance(50);
        }
        harness.settle();
        return true;
    }

    static void walkEveryScene(bool longest)
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        DemoSession demo;
        QVERIFY2(demo.start(window) && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        const Preferences &preferences = demo.harness().engine().preferences();
        Lang::setAvailableLanguages(preferences, {QStringLiteral("es"), QStringLiteral("ca"), QStringLiteral("en")});
        Lang::setLanguage(preferences, language, Lang::Choice::ByUser);
        QCOMPARE(Lang::currentLanguage(), language);
        WalkData data;
        QVERIFY(prepare(demo, data, longest));
        ScreenHarness &harness = demo.harness();
        QStringList problems;
        for (const Stop &stop : stops()) {
            if (!visit(harness, stop, data)) {
                problems << stop.name + QStringLiteral(": did not open");
                continue;
            }
            if (!waitWhileBusy(harness))
                problems << stop.name + QStringLiteral(": the busy box stays up");
            QVERIFY(ScreenPictures::saveScreen(
                harness.stage(), stop.name + u'-' + language + (longest ? QStringLiteral("-longest") : QString()),
                folder()));
            for (const QString &problem : seenProblems(harness))
                problems << stop.name + QStringLiteral(": ") + problem;
            // An alert is no part of the stage: it is answered so that the next stop opens.
            while (harness.alerts().answer(0))
                harness.settle();
        }
        // One line each: a long message would be cut.
        for (const QString &problem : std::as_const(problems))
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), "what a person would see wrong is listed above");
    }

private slots:
    // In each of the edition's languages: their words are of different lengths.
    void everySceneAtEverySize_data() { ScreenHarness::addWindowSizesAndLanguages(); }

    void everySceneAtEverySize() { walkEveryScene(false); }

    void everySceneWithTheLongestData_data() { everySceneAtEverySize_data(); }
    void everySceneWithTheLongestData() { walkEveryScene(true); }

    // A scene registered but left off the walk would go unseen.
    void theWalkCoversEveryName()
    {
        QStringList walked;
        for (const Stop &stop : stops())
            walked << stop.name;
        for (const QString &name : SceneNames::all)
            QVERIFY2(walked.contains(name), qPrintable(name));
    }
};

QTEST_MAIN(TestScreenWalk)
#include "tst_screen_walk.moc"
