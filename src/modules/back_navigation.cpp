#include "modules/back_navigation.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/key_events.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/app_control.h"
#include "modules/scene_history.h"
#include "modules/scene_names.h"

namespace {

constexpr int overlayCloseMs = 300;
constexpr int backMs = 150;

bool leadsStraightHome(const QString &scene)
{
    return scene == SceneNames::catalogue || scene == SceneNames::commercialDocuments
        || scene == SceneNames::documentHistory;
}

// Scenes reached from these are passing screens: going back to them makes no sense.
bool previousLeadsHome(const QString &current, const QString &previous)
{
    if (previous == SceneNames::productSheet || previous == SceneNames::paymentPage)
        return true;
    return current == SceneNames::couponList
        && (previous == SceneNames::couponInfo || previous == SceneNames::couponSelector);
}

} // namespace

BackNavigation::BackNavigation(Engine &engine, AppState &state, AppControl &app, SceneHistory &history)
    : m_engine(engine)
    , m_state(state)
    , m_app(app)
    , m_history(history)
{
}

BackNavigation::~BackNavigation()
{
    if (m_keyHandler)
        m_engine.keys().removeHandler(m_keyHandler);
}

void BackNavigation::installKeyHandler()
{
    if (!m_keyHandler)
        m_keyHandler = m_engine.keys().addHandler([this](const KeyEvent &event) { return onKeyEvent(event); });
}

bool BackNavigation::onKeyEvent(const KeyEvent &event)
{
    if (event.keyName != QLatin1String("back") || event.phase != KeyPhase::Up)
        return false;
    return goBack();
}

bool BackNavigation::handleButtonEvent(const BackButtonEvent &event)
{
    if (event.id != QLatin1String("back"))
        return false;
    if (event.phase != BackButtonEvent::Phase::Ended)
        return true;
    return goBack();
}

bool BackNavigation::goBack()
{
    SceneManager &scenes = m_engine.scenes();
    const QString current = scenes.currentSceneName();

    // The flag is what overlays keep; the scene manager knows of an overlay that forgot it.
    if (m_state.overlayShown || scenes.isOverlayShowing()) {
        // Over the splash the overlay is the sign-in, which must not be dismissed: the
        // platform's own back (leaving the app) applies instead.
        if (current == SceneNames::splash)
            return false;
        m_state.overlayShown = false;
        scenes.hideOverlay(SceneEffect::ZoomInOutFade, overlayCloseMs);
        return true;
    }
    if (current == SceneNames::splash)
        return true;
    if (leadsStraightHome(current)) {
        goHomeRemoving(current);
        return true;
    }
    const QString previous = backTarget(current);
    if (!previous.isEmpty() && current != SceneNames::home) {
        if (previousLeadsHome(current, previous)) {
            goHomeRemoving(current, previous);
        } else if (scenes.gotoScene(previous, {SceneEffect::CrossFade, backMs, {}})) {
            scenes.removeScene(current);
            m_history.leave(current);
            m_cameBackFrom = current;
            m_cameBackTo = previous;
        }
        return true;
    }
    askToLeave();
    return true;
}

QString BackNavigation::backTarget(const QString &current) const
{
    const QString previous = m_engine.scenes().previousSceneName();
    // Come back to `current` from `previous`: going "back" there would go forward again (the
    // cart and the coupon list would send each other to and fro).
    if (current == m_cameBackTo && previous == m_cameBackFrom)
        return m_history.openerOf(current);
    return previous;
}

void BackNavigation::goHomeRemoving(const QString &current, const QString &previous)
{
    SceneManager &scenes = m_engine.scenes();
    // Only once home is there: a failed goto must not leave the user with no scene at all.
    if (!scenes.gotoScene(SceneNames::home, {SceneEffect::SlideRight, backMs, {}}))
        return;
    scenes.removeScene(current);
    if (!previous.isEmpty() && previous != SceneNames::home)
        scenes.removeScene(previous);
}

void BackNavigation::askToLeave()
{
    // A second back while the question is up would stack a second, identical question.
    if (m_leaveQuestionOpen)
        return;
    m_leaveQuestionOpen = true;
    const Alert question{m_state.settings.nomEmpresa,
                         Lang::text(QStringLiteral("alert_logout_confirmation_request")),
                         {Lang::text(QStringLiteral("action_cancel")), Lang::text(QStringLiteral("action_accept"))}};
    m_engine.alerts().show(question, [this](int button) {
        m_leaveQuestionOpen = false;
        if (button == 1)
            m_app.exit();
    });
}
