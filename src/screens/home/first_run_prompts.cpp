#include "screens/home/first_run_prompts.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "screens/home/help_tour.h"
#include "screens/home/policies_marker.h"

FirstRunPrompts::FirstRunPrompts(Engine &engine, AppState &app, HelpTour &tour, Actions actions)
    : m_engine(engine)
    , m_app(app)
    , m_tour(tour)
    , m_actions(std::move(actions))
{
}

// The engine may already be going with the home: its timers are not touched here, and what
// is still due finds the prompts gone.
FirstRunPrompts::~FirstRunPrompts()
{
    *m_alive = false;
}

void FirstRunPrompts::cancel()
{
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    if (m_timer)
        m_engine.timers().cancel(m_timer);
    m_timer = 0;
}

void FirstRunPrompts::run()
{
    cancel();
    if (!PoliciesMarker::accepted(m_engine.directories())) {
        m_tour.setPending(true);
        askPolicies();
        return;
    }
    askSignInLater();
}

void FirstRunPrompts::askPolicies()
{
    m_actions.hideBusy();
    const Alert question{Lang::text(QStringLiteral("common_policies")),
                         Lang::text(QStringLiteral("request_policies")),
                         {Lang::text(QStringLiteral("action_read")), Lang::text(QStringLiteral("action_yes"))}};
    m_engine.alerts().show(question, [this, alive = m_alive](int button) {
        if (!*alive)
            return;
        if (button == 0) {
            m_actions.readPolicies();
        } else if (button == 1) {
            PoliciesMarker::write(m_engine.directories(), m_app.user);
            askSignInLater();
        }
        // Closed without a button: nothing is written; the next show asks again.
    });
}

void FirstRunPrompts::askSignInLater()
{
    m_timer = m_engine.timers().performWithDelay(signInQuestionDelayMs, [this, alive = m_alive](const TimerEvent &) {
        if (!*alive)
            return;
        m_timer = 0;
        askSignIn();
    });
}

void FirstRunPrompts::askSignIn()
{
    if (!m_app.user.isEmpty() || !m_app.offerSignIn) {
        startPendingTour();
        return;
    }
    const Alert question{Lang::text(QStringLiteral("common_login")),
                         Lang::text(QStringLiteral("request_login")),
                         {Lang::text(QStringLiteral("action_later")), Lang::text(QStringLiteral("action_yes"))}};
    m_engine.alerts().show(question, [this, alive = m_alive](int button) {
        if (!*alive)
            return;
        if (button == 1) {
            // Asked once: the overlay's own answer starts the tour.
            m_app.offerSignIn = false;
            m_actions.openSignIn();
            return;
        }
        if (button == 0)
            m_app.offerSignIn = false;
        startPendingTour();
    });
}

void FirstRunPrompts::startPendingTour()
{
    if (!m_tour.isPending())
        return;
    m_tour.setPending(false);
    m_actions.startTour();
}
