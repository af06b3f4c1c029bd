/*
 * Runs the home's questions as a chain in which each answer starts the next step, so that two are
 * not on screen together. Policies come first, then the delayed sign-in question, then the tour if
 * it is pending. A path that stops early leaves the tour's pending flag set for a later show.
 */
#include "screens/home/first_run_prompts.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "lang/lang.h"
#include "screens/home/help_tour.h"
#include "screens/home/policies_marker.h"
#include "ui/screen_callbacks.h"

// The references are kept, so their objects must outlive this one. All four actions must be set:
// they are called without a check, and an empty std::function throws.
FirstRunPrompts::FirstRunPrompts(Engine &engine, const ScreenCallbacks &callbacks, AppState &app, HelpTour &tour,
                                 Actions actions)
    : m_engine(engine)
    , m_callbacks(callbacks)
    , m_app(app)
    , m_tour(tour)
    , m_actions(std::move(actions))
{
}

void FirstRunPrompts::run()
{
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
    m_callbacks.ask(question, [this](int button) {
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
    m_callbacks.later(signInQuestionDelayMs, [this] { askSignIn(); });
}

void FirstRunPrompts::askSignIn()
{
    // Checked after the wait, so a sign-in during that second is taken into account.
    if (!m_app.user.isEmpty() || !m_app.offerSignIn) {
        startPendingTour();
        return;
    }
    const Alert question{Lang::text(QStringLiteral("common_login")),
                         Lang::text(QStringLiteral("request_login")),
                         {Lang::text(QStringLiteral("action_later")), Lang::text(QStringLiteral("action_yes"))}};
    m_callbacks.ask(question, [this](int button) {
        if (button == 1) {
            // Asked once: the overlay's own answer starts the tour.
            m_app.offerSignIn = false;
            m_actions.openSignIn();
            return;
        }
        // Closing the question without a button keeps the offer for the next show, but the tour
        // still starts now.
        if (button == 0)
            m_app.offerSignIn = false;
        startPendingTour();
    });
}

void FirstRunPrompts::startPendingTour()
{
    if (!m_tour.isPending())
        return;
    // Cleared first, so the tour starts once for each time it was made pending.
    m_tour.setPending(false);
    m_actions.startTour();
}
