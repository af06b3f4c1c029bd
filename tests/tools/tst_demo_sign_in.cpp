// ctest-label: net
// The demo as a person meets it: the served demo back office, the app as it ships, the splash,
// the sign-in form and a demo user's sign-in, which downloads his data and goes home.

#include "demo_session.h"

#include "screens/catalogue/catalogue_scene.h"
#include "screens/home/home_scene.h"

class TestDemoSignIn : public QObject
{
    Q_OBJECT

private slots:
    void aDemoUserSignsInAndGoesHome()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        AppState &state = harness.app().app().state();
        DataState &data = harness.app().app().data();
        QCOMPARE(state.user, QStringLiteral("C0001"));
        QCOMPARE(data.customer.codic_client, QStringLiteral("C0001"));
        QVERIFY(!data.articles.isEmpty());
        QVERIFY(!state.session.isEmpty());

        // The home shows the demo's highlights and banners.
        harness.advance(1000);
        auto *home = dynamic_cast<HomeScene *>(harness.scenes().scene(SceneNames::home));
        QVERIFY(home);
        QCOMPARE(home->body().highlights().size(), 4);
        QStringList names;
        for (const HomeItem &banner : home->body().banners())
            names << banner.nom;
        // A brand without articles among these 40 is left out, as the edition asks.
        QVERIFY2(names.contains(QStringLiteral("web")) && names.contains(QStringLiteral("proveedor"))
                     && names.size() >= 6,
                 qPrintable(names.join(u',')));
        QVERIFY(home->showsBadge() == !data.cartLines.isEmpty());
        QVERIFY(harness.saveScreen(QStringLiteral("menu-demo")));

        // His favourites list came with his data; the home's heart opens the catalogue on it.
        QVERIFY(!data.favouriteArticleCodes.isEmpty());
        QRectF favourites;
        for (const auto &[id, rect] : home->headerLayout().buttons) {
            if (id == QLatin1String("favorito"))
                favourites = rect;
        }
        QVERIFY(!favourites.isNull());
        harness.tap(favourites.center());
        harness.advance(500);
        harness.settle();
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::catalogue);
        auto *catalogue = dynamic_cast<CatalogueScene *>(harness.scenes().scene(SceneNames::catalogue));
        QVERIFY(catalogue);
        QCOMPARE(catalogue->search().size(), qsizetype(data.favouriteArticleCodes.size()));
        QVERIFY(harness.saveScreen(QStringLiteral("catalogo-demo-favourites")));
    }
};

QTEST_MAIN(TestDemoSignIn)
#include "tst_demo_sign_in.moc"
