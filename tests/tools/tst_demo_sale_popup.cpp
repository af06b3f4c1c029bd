// ctest-label: net
// The sale popup on the demo's data: a demo user signed in opens the size list of the gloves the
// demo back office sells by size, and each + writes his cart.
#include "edition_writer.h"

#include "demo_serve_support.h"

#include "data/readers_variants.h"
#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "screens/cart/sale_popup.h"
#include "startup/deployment_file.h"

#include "../screens/screen_harness.h"

#include <QProcess>
#include <QScopeGuard>

using namespace std::chrono_literals;

class TestDemoSalePopup : public QObject
{
    Q_OBJECT

private slots:
    void theGlovesSizeListWritesTheCart()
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
        DataState &data = harness.app().app().data();
        const auto gloves = std::find_if(data.articles.cbegin(), data.articles.cend(), [](const Article &article) {
            return article.variante1 == QLatin1String("TALLA") && article.variante2.isEmpty();
        });
        QVERIFY(gloves != data.articles.cend());
        SaleParams params;
        params.codi = gloves->codic_article;
        QVERIFY(harness.openOverlay(SceneNames::popVenta, params.toParams()));
        auto *popup = dynamic_cast<SalePopup *>(harness.scenes().overlay());
        QVERIFY(popup && popup->sizeList());
        QCOMPARE(popup->sizeList()->rowCount(), 4);
        QVERIFY(harness.texts().contains(QStringLiteral("Talla M")));
        harness.tap(popup->sizeList()->plusRect(1).center());
        QCOMPARE(data.cartLines.size(), 1);
        QCOMPARE(data.cartLines.first().VARIANTE1, QStringLiteral("M"));
        QCOMPARE(data.cartLines.first().dVARIANTE1, QStringLiteral("Talla M"));
    }
};

QTEST_MAIN(TestDemoSalePopup)
#include "tst_demo_sale_popup.moc"
