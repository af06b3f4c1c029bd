// The app's cold start to the home scene on a device that holds a 20,000-article catalogue and
// a remembered sign-in: the whole application as it ships is made, starts up, signs in silently
// against the demo back office (pyftpdlib on loopback), finds no new data and opens the home.
// The clock is the engine's virtual one, so the figure is the work done, without the splash's
// fixed second. The peer is the sqlite3 shell reading the same catalogue from the same database.

#include "bench_support.h"
#include "demo_backoffice.h"

#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/scripted_text_input.h"
#include "engine/testing/test_engine.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "screens/home/policies_marker.h"
#include "screens/screens_application.h"
#include "test_root.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int articleCount = 20000;
constexpr int rounds = 5;
constexpr int waitLimitMs = 120000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ReturningDevice
{
    TestRoot root;
    std::unique_ptr<ScreensApplication> app;
    TestEngine *engine = nullptr;

    void make(const DemoBackOffice &office)
    {
        app.reset();
        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 30s;
        auto owned = std::make_unique<TestEngine>(root.directories(), QSize(375, 667));
        engine = owned.get();
        app = std::make_unique<ScreensApplication>(std::move(owned), office.edition(), hooks, [] {});
    }

    // Runs the app's events and clock until `done` or the limit; false on the limit.
    template<typename Condition>
    bool runUntil(Condition done) const
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > waitLimitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            engine->advance(20);
        }
        return true;
    }

    QString scene() const { return engine->scenes().currentSceneName(); }
};

// The first start: the sign-in form typed in and remembered, the catalogue downloaded.
bool firstSignIn(ReturningDevice &device, const DemoBackOffice &office)
{
    device.make(office);
    device.app->start();
    if (!device.runUntil([&] {
            return dynamic_cast<SignInOverlay *>(device.engine->scenes().overlay())
                && !device.engine->scenes().isChanging();
        }))
        return false;
    auto *form = dynamic_cast<SignInOverlay *>(device.engine->scenes().overlay());
    if (device.engine->scriptedTextInput().fields().size() != 2)
        return false;
    device.engine->scriptedAlerts().answerNext(1); // remembered on this device
    device.engine->scriptedTextInput().fields().at(0)->type(QStringLiteral("C0001"));
    device.engine->scriptedTextInput().fields().at(1)->type(QStringLiteral("puerto2026"));
    const QPointF login = form->loginButtonRect().center();
    device.engine->stage().touches().touch(TouchPhase::Began, login);
    device.engine->stage().touches().touch(TouchPhase::Ended, login);
    return device.runUntil([&] { return device.scene() == SceneNames::home && !device.engine->scenes().isChanging(); });
}

double coldStartOnce(ReturningDevice &device, const DemoBackOffice &office)
{
    device.app.reset();
    QElapsedTimer timer;
    timer.start();
    device.make(office);
    device.app->start();
    const bool home = device.runUntil([&] { return device.scene() == SceneNames::home; });
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!home || device.app->app().data().articles.size() < articleCount / 2)
        std::fprintf(stderr, "bench_cold_start: reached %s with %d articles\n", qPrintable(device.scene()),
                     int(device.app->app().data().articles.size()));
    return elapsed;
}

double shellOnce(const QString &database)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("sqlite3"), {database, QStringLiteral("SELECT * FROM articles;")});
    process.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::fprintf(stderr, "bench_cold_start: needs the sqlite3 shell\n");
        return 1;
    }
    DemoData::Options edition;
    edition.articleCount = articleCount;
    edition.referenceDate = QDate::currentDate();
    DemoBackOffice office;
    if (!office.start(edition)) {
        std::fprintf(stderr, "bench_cold_start: %s\n", qPrintable(office.problem()));
        return 1;
    }
    ReturningDevice device;
    device.root.useResources(QStringLiteral(PELLAMO_RESOURCES_DIR));
    const Preferences preferences = device.root.preferences();
    Lang::setAvailableLanguages(preferences, {QStringLiteral("es"), QStringLiteral("ca"), QStringLiteral("en")});
    Lang::setLanguage(preferences, QStringLiteral("es"), Lang::Choice::ByUser);
    // Past the first run's questions, which a returning user has answered.
    PoliciesMarker::write(device.root.directories(), {});
    if (!firstSignIn(device, office)) {
        QStringList alerts;
        for (const Alert &alert : device.engine->scriptedAlerts().shown())
            alerts << alert.message;
        std::fprintf(stderr, "bench_cold_start: the first sign-in did not reach the home (%s, %s: %s)\n",
                     qPrintable(device.scene()), qPrintable(device.engine->scenes().overlayName()),
                     qPrintable(alerts.join(u'|')));
        return 1;
    }
    const QString database = device.app->app().state().databasePath;
    std::vector<double> ours;
    std::vector<double> peer;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(coldStartOnce(device, office));
        peer.push_back(shellOnce(database));
    }
    device.app.reset();
    printFigure(QStringLiteral("cold start to home, 20,000 articles, ms vs sqlite3 reading them"), median(ours),
                median(peer));
    return 0;
}
