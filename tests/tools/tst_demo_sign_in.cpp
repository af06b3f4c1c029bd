// ctest-label: net
// The demo as a person meets it: the served demo back office, the app as it ships, the splash,
// the sign-in form and a demo user's sign-in, which downloads his data and goes home.
#include "edition_writer.h"

#include "demo_serve_support.h"

#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "screens/catalogue/catalogue_scene.h"
#include "screens/home/home_scene.h"
#include "startup/deployment_file.h"

#include "../screens/screen_harness.h"

#include <QProcess>
#include <QScopeGuard>

using namespace std::chrono_literals;

class TestDemoSignIn : public QObject
{
    Q_OBJECT

private slots:
    void aDemoUserSignsInAndGoesHome()
    {
        QTemporaryDir out, work;
        QVERIFY(out.isValid() && work.isValid());
        EditionWriter::Options options;
        options.outputFolder = out.path();
        options.data.articleCount = 40;
        options.data.seed = 20260101;
        options.data.referenceDate = QDate(2026, 3, 16);
        QString error;
        QVERIFY2(EditionWriter::write(options, &error), qPrintable(error));

        const QString settingsFile = work.filePath(QStringLiteral("deployment.json"));
        QProcess serve;
        serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                    {DemoServeSupport::serveScript(), QStringLiteral("--out"), out.path(), QStringLiteral("--settings"),
                     settingsFile});
        QByteArray output;
        QVERIFY2(DemoServeSupport::waitForReady(serve, output), output.constData());
        auto stopServe = qScopeGuard([&serve] {
            serve.terminate();
            serve.waitForFinished(15000);
        });
        qputenv(Deployment::environmentVariable, settingsFile.toUtf8());
        const Deployment::Reading deployment = Deployment::read();
        qunsetenv(Deployment::environmentVariable);
        QCOMPARE(deployment.problems, QStringList());
        QVERIFY(deployment.edition.identification);

        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 5s;
        ScreenHarness harness(QSize(375, 667), deployment.edition, hooks);
        harness.app().start();
        harness.advance(200);
        harness.settle();
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::identify);
        harness.advance(SplashScene::signInDelayMs);
        harness.settle();
        auto *signIn = dynamic_cast<SignInOverlay *>(harness.scenes().overlay());
        QVERIFY(signIn);
        QCOMPARE(harness.textInput().fields().size(), qsizetype(2));

        harness.alerts().answerNext(0); // not remembered on this device
        harness.textInput().fields().at(0)->type(QStringLiteral("C0001"));
        harness.textInput().fields().at(1)->type(QStringLiteral("puerto2026"));
        harness.tap(signIn->loginButtonRect().center());
        harness.advance(10);
        harness.advance(SignInOverlay::busyDelayMs + 10);
        harness.settle();

        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::menu);
        AppState &state = harness.app().app().state();
        DataState &data = harness.app().app().data();
        QCOMPARE(state.user, QStringLiteral("C0001"));
        QCOMPARE(data.customer.codic_client, QStringLiteral("C0001"));
        QVERIFY(!data.articles.isEmpty());
        QVERIFY(!state.session.isEmpty());

        // The home shows the demo's highlights and banners.
        harness.advance(1000);
        auto *home = dynamic_cast<HomeScene *>(harness.scenes().scene(SceneNames::menu));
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
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::catalogo);
        auto *catalogue = dynamic_cast<CatalogueScene *>(harness.scenes().scene(SceneNames::catalogo));
        QVERIFY(catalogue);
        QCOMPARE(catalogue->search().size(), qsizetype(data.favouriteArticleCodes.size()));
        QVERIFY(harness.saveScreen(QStringLiteral("catalogo-demo-favourites")));
    }
};

QTEST_MAIN(TestDemoSignIn)
#include "tst_demo_sign_in.moc"
