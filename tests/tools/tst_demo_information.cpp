// ctest-label: net
// The information roads on the demo back office: after a demo user's sign-in the home asks for
// the policies, the served edition's server-defined queries are answered by its HTTP side, and
// the information scene shows the download that just happened.

#include "demo_session.h"
#include "http_settled.h"

#include <algorithm>

#include "modules/scene_params/settings_result.h"
#include "screens/home/about_scene.h"
#include "screens/home/about_times.h"
#include "screens/home/home_scene.h"
#include "screens/home/policies_marker.h"
#include "ui/selection_overlay.h"

namespace {

// Waits on the real event loop for the query's answer, stepping the engine's clock meanwhile.
// Waits for the query's own answer: on a loaded machine another alert (the coupon usage
// query's "no connection") may come first and is not the answer looked for.
bool waitForAnswer(ScreenHarness &h, qsizetype alertsBefore)
{
    const QString answerTitle = text("nav_online_inquiry");
    for (int wait = 0; wait < 200; ++wait) {
        const QList<Alert> shown = h.alerts().shown();
        for (qsizetype i = alertsBefore; i < shown.size(); ++i) {
            if (shown.at(i).title == answerTitle)
                return true;
        }
        if (h.scenes().overlayName() == SceneNames::selection)
            return true;
        static_cast<void>(QTest::qWaitFor(httpRequestsSettled, 5000));
        h.advance(25);
    }
    return false;
}

} // namespace

class TestDemoInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void queriesAndInformationOnTheDemo()
    {
        DemoSession demo;
        QVERIFY2(demo.start(QSize(375, 667), {QStringLiteral("--online-queries")}), qPrintable(demo.problem()));
        demo.harness().firstRun();
        QVERIFY2(demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")), qPrintable(demo.problem()));
        ScreenHarness &h = demo.harness();
        auto *home = dynamic_cast<HomeScene *>(h.scenes().scene(SceneNames::home));
        QVERIFY(home);

        // First run on this device: the policies question, accepted.
        QCOMPARE(h.alerts().shown().last().title, text("common_policies"));
        QVERIFY(h.alerts().answer(1));
        h.advance(1);
        QVERIFY(PoliciesMarker::accepted(h.engine().directories()));
        h.advance(1100);

        qsizetype alerts = h.alerts().shown().size();
        home->resumeSettings(SettingsResult{QStringLiteral("query"), QStringLiteral("SALDO")});
        QVERIFY(waitForAnswer(h, alerts));
        const Alert balance = *std::find_if(h.alerts().shown().cbegin() + alerts, h.alerts().shown().cend(),
                                            [](const Alert &a) { return a.title == text("nav_online_inquiry"); });
        QCOMPARE(balance.title, text("nav_online_inquiry"));
        QVERIFY2(balance.message.startsWith(QLatin1String("Saldo pendiente ")) && balance.message.endsWith(" EUR"),
                 qPrintable(balance.message));
        QVERIFY(h.alerts().answer(0));

        alerts = h.alerts().shown().size();
        home->resumeSettings(SettingsResult{QStringLiteral("query"), QStringLiteral("VENCIMIENTOS")});
        QVERIFY(waitForAnswer(h, alerts));
        h.settle();
        auto *list = dynamic_cast<SelectionOverlay *>(h.scenes().overlay());
        QVERIFY(list);
        QVERIFY(list->shownRows().size() > 1);
        QCOMPARE(list->shownRows().first().text, QStringLiteral("Factura"));
        QVERIFY(h.saveScreen(QStringLiteral("popup-query")));
        h.scenes().hideOverlay();
        h.settle();

        home->resumeSettings(SettingsResult{QStringLiteral("about"), {}});
        h.settle();
        auto *about = dynamic_cast<AboutScene *>(h.scenes().scene(SceneNames::aboutPanes));
        QVERIFY(about);
        h.tap(about->rowRect(3).center()); // data update
        const QStringList texts = h.texts();
        QVERIFY(texts.contains(text("about_last_updated")));
        QVERIFY2(!texts.contains(AboutTimes::format(0)), qPrintable(texts.join(" | ")));
        QVERIFY(h.saveScreen(QStringLiteral("about2-demo")));

        // The contact and queries scenes, as the settings' rows will open them.
        h.open(SceneNames::home);
        for (const QString &scene : {SceneNames::contact, SceneNames::queries}) {
            dynamic_cast<HomeScene *>(h.scenes().scene(SceneNames::home))->resumeSettings(SettingsResult{scene, {}});
            h.settle();
            QCOMPARE(h.scenes().currentSceneName(), scene);
            h.open(SceneNames::home);
        }
    }
};

QTEST_MAIN(TestDemoInformation)
#include "tst_demo_information.moc"
