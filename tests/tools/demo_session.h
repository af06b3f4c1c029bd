#pragma once

// The demo back office serving a small edition on loopback, and the app on the screen harness
// against it: where the demo tests start from. Each step answers false and says why in
// problem(), so a test reads:
//
//     DemoSession demo;
//     QVERIFY2(demo.start() && demo.signIn("C0001", "puerto2026"), qPrintable(demo.problem()));

#include "demo_backoffice.h"

#include "engine/widgets/web_view_object.h"
#include "screens/account/settings_overlay.h"
#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "screens/cart/payment_page_scene.h"
#include "screens/home/home_scene.h"
#include "ui/selection_overlay.h"

#include "../screens/catalogue_fixture.h"
#include "../screens/screen_harness.h"

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

class DemoSession
{
public:
    DemoSession() = default;
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;
    // The app goes before the servers it talks to.
    ~DemoSession() { m_harness.reset(); }

    // From start() on, the app's "now" is `start` moved on by the engine's virtual clock
    // rather than the machine's: dates and times of what the app writes follow the test.
    void startClockAt(const QDateTime &start) { m_clockStart = start; }

    // Writes an edition of 40 articles, starts its servers (with serve's `extraArguments`) and
    // makes the app against them.
    bool start(QSize window = QSize(375, 667), const QStringList &extraArguments = {})
    {
        using namespace std::chrono_literals;
        DemoData::Options data;
        data.articleCount = 40;
        data.seed = 20260101;
        data.referenceDate = QDate(2026, 3, 16);
        if (!m_office.start(data, extraArguments))
            return fail(m_office.problem());
        if (!m_office.edition().identification)
            return fail(QStringLiteral("the demo edition asks for no sign-in"));

        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 5s;
        if (m_clockStart.isValid())
            hooks.now = [this] { return m_clockStart.addMSecs(m_harness->engine().clock().now()); };
        m_harness = std::make_unique<ScreenHarness>(window, m_office.edition(), hooks);
        return true;
    }

    // The start-up to the sign-in form over the splash.
    bool reachSignInForm()
    {
        ScreenHarness &h = *m_harness;
        h.app().start();
        h.advance(200);
        h.settle();
        if (h.scenes().currentSceneName() != SceneNames::splash)
            return fail(QStringLiteral("the start-up showed ") + h.scenes().currentSceneName());
        h.advance(SplashScene::signInDelayMs);
        h.settle();
        if (!dynamic_cast<SignInOverlay *>(h.scenes().overlay()) || h.textInput().fields().size() != 2)
            return fail(QStringLiteral("no sign-in form with its two fields"));
        return true;
    }

    // The start-up to the sign-in form, then `user` signs in without being remembered;
    // true once the home shows.
    bool signIn(const QString &user, const QString &password)
    {
        return reachSignInForm() && signInOnTheForm(user, password);
    }

    // `user` signs in on the sign-in form shown now, without being remembered; true once the
    // home shows.
    bool signInOnTheForm(const QString &user, const QString &password)
    {
        ScreenHarness &h = *m_harness;
        auto *form = dynamic_cast<SignInOverlay *>(h.scenes().overlay());
        if (!form || h.textInput().fields().size() != 2)
            return fail(QStringLiteral("no sign-in form with its two fields over ") + h.scenes().currentSceneName());
        h.alerts().answerNext(0); // not remembered on this device
        h.textInput().fields().at(0)->type(user);
        h.textInput().fields().at(1)->type(password);
        h.tap(form->loginButtonRect().center());
        h.advance(10);
        h.advance(SignInOverlay::busyDelayMs + 10);
        h.settle();
        if (h.scenes().currentSceneName() != SceneNames::home)
            return fail(QStringLiteral("after the sign-in: ") + h.scenes().currentSceneName());
        return true;
    }

    // The touches of a visit from the home on. Each one lets the road it starts run to its end
    // (the delayed openings and their slides), and answers false, saying why, when what it
    // touches is not shown.

    // The home's header button `id` (HomeHeader's ids: the search, the cart, the user button...).
    bool tapHomeButton(const QString &id)
    {
        ScreenHarness &h = *m_harness;
        auto *home = dynamic_cast<HomeScene *>(h.scenes().currentScene());
        if (!home)
            return fail(QStringLiteral("no home to touch ") + id + QStringLiteral(" on: ")
                        + h.scenes().currentSceneName());
        const HomeHeader::Layout &layout = home->headerLayout();
        QRectF rect = id == HomeHeader::carro ? layout.cart : id == HomeHeader::user ? layout.user : QRectF();
        for (const auto &[shown, place] : layout.buttons) {
            if (shown == id)
                rect = place;
        }
        if (rect.isEmpty())
            return fail(QStringLiteral("the home shows no button ") + id);
        h.tap(rect.center());
        walk();
        return true;
    }

    // The home's side menu from its user button, and its row reading `label`.
    bool chooseFromSideMenu(const QString &label)
    {
        if (!tapHomeButton(HomeHeader::user))
            return false;
        ScreenHarness &h = *m_harness;
        auto *menu = dynamic_cast<SettingsOverlay *>(h.scenes().overlay());
        if (!menu || !menu->table())
            return fail(QStringLiteral("the user button opened no side menu"));
        const QList<SettingsRows::Row> &rows = menu->rows();
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [&label](const auto &shown) { return shown.text == label; });
        if (row == rows.cend()) {
            QStringList offered;
            for (const SettingsRows::Row &shown : rows)
                offered << shown.text;
            return fail(QStringLiteral("the side menu has no row ") + label + QStringLiteral(", only: ")
                        + offered.join(QStringLiteral(", ")));
        }
        return tapRow(*menu->table(), int(row - rows.cbegin()));
    }

    // The option reading `label` of the selection box shown now (a row's options, a list).
    bool chooseOption(const QString &label)
    {
        ScreenHarness &h = *m_harness;
        auto *box = dynamic_cast<SelectionOverlay *>(h.scenes().overlay());
        if (!box || !box->list())
            return fail(QStringLiteral("no selection box to choose ") + label + QStringLiteral(" in"));
        const QList<SelectionRow> &rows = box->shownRows();
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [&label](const auto &shown) { return shown.text == label; });
        if (row == rows.cend())
            return fail(QStringLiteral("the selection box offers no ") + label);
        return tapRow(*box->list(), int(row - rows.cbegin()));
    }

    // Row `index` of a table, scrolled into sight first.
    bool tapRow(TableView &table, int index)
    {
        ScreenHarness &h = *m_harness;
        table.scrollToIndex(index);
        h.advance(10);
        TableRow *row = table.renderedRow(index);
        if (!row)
            return fail(QStringLiteral("row %1 is not in sight").arg(index));
        h.tap(row->stageBounds().center());
        walk();
        return true;
    }

    // The topmost shown object named `name` (the scenes' icon buttons carry their ids so).
    bool tapNamed(const QString &name)
    {
        DisplayObject *found = CatalogueFixture::findNamed(m_harness->stage().root(), name);
        if (!found)
            return fail(QStringLiteral("nothing named ") + name + QStringLiteral(" is shown"));
        m_harness->tap(found->stageBounds().center());
        walk();
        return true;
    }
    // The first shown button of `id`, in drawing order.
    bool tapButton(const QString &id)
    {
        const QList<ButtonObject *> found = CatalogueFixture::findButtons(m_harness->stage().root(), id);
        if (found.isEmpty())
            return fail(QStringLiteral("no button ") + id + QStringLiteral(" is shown"));
        m_harness->tap(found.first()->stageBounds().center());
        walk();
        return true;
    }

    // The card payment page's gateway, loaded in its web view, and the gateway page's Pay
    // button pressed there; true once `until` holds. The web engine runs on the machine's
    // clock (and starts slowly under the sanitizer), the app on the virtual one: both are
    // stepped while waiting.
    bool payOnTheGateway(const std::function<bool()> &until)
    {
        ScreenHarness &h = *m_harness;
        QElapsedTimer waited;
        waited.start();
        while (!until() && waited.elapsed() < gatewayTimeoutMs) {
            if (auto *page = dynamic_cast<PaymentPageScene *>(h.scenes().currentScene()); page && page->webView())
                page->webView()->webEngineView()->page()->runJavaScript(
                    QStringLiteral("document.getElementById('pay') && document.getElementById('pay').click()"));
            for (int step = 0; step < 25; ++step) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                h.advance(5);
            }
        }
        if (!until())
            return fail(QStringLiteral("the gateway's Pay led nowhere; shown: ") + h.scenes().currentSceneName());
        h.settle();
        return true;
    }

    ScreenHarness &harness() const { return *m_harness; }
    // The folder the servers serve: the edition is its "Pellamo/".
    QString servedFolder() const { return m_office.servedFolder(); }
    QString problem() const { return m_problem; }

private:
    static constexpr int gatewayTimeoutMs = 60000;

    // The delayed openings a touch starts (a header's 150 ms, a filter's 300 ms) and the slide
    // after them.
    void walk() const
    {
        m_harness->advance(HomeScene::filterDelayMs + 50);
        m_harness->settle();
    }

    bool fail(const QString &problem)
    {
        m_problem = problem;
        return false;
    }

    DemoBackOffice m_office;
    std::unique_ptr<ScreenHarness> m_harness;
    QDateTime m_clockStart;
    QString m_problem;
};
