#include "startup/resume_check.h"

#include "app/app_state.h"
#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system_events.h"
#include "engine/core/timers.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/alerts.h"
#include "engine/platform/preferences.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "startup/startup_context.h"
#include "startup/version_gate.h"

namespace {

const QString preferenceGroup = QStringLiteral("app");
const QString lastCheckKey = QStringLiteral("lastCheckRemoteDataUpdate");

} // namespace

ResumeCheck::ResumeCheck(StartupContext &context)
    : m_context(context)
{
}

ResumeCheck::~ResumeCheck()
{
    if (m_resumeListener)
        m_context.engine.system().removeListener(m_resumeListener);
}

void ResumeCheck::installResumeHandler()
{
    if (m_resumeListener)
        return;
    m_resumeListener = m_context.engine.system().addListener([this](SystemEvent event) {
        if (event == SystemEvent::ApplicationResume)
            checkDataUpdate();
    });
}

void ResumeCheck::checkDataUpdate()
{
    m_context.engine.timers().performWithDelay(100, [this](const TimerEvent &) { runCheck(); });
}

bool ResumeCheck::needCheckDataUpdate() const
{
    const qint64 last = m_context.engine.preferences().value(preferenceGroup, lastCheckKey, 0).toLongLong();
    return last + m_context.app.checkUpdatesMaxSeconds < m_context.now().toSecsSinceEpoch();
}

void ResumeCheck::updateCheckUpdateDate() const
{
    const qint64 now = m_context.now().toSecsSinceEpoch();
    m_context.app.checkUpdatesDate = now;
    m_context.engine.preferences().setValue(preferenceGroup, lastCheckKey, now);
}

void ResumeCheck::runCheck()
{
    if (m_restartAsked || !needCheckDataUpdate())
        return;
    if (!VersionGate::checkVersion(m_context))
        return;
    if (m_context.hooks.checkDataUpdate && m_context.hooks.checkDataUpdate())
        restartApplicationForUpdate();
}

void ResumeCheck::restartApplicationForUpdate()
{
    Engine &engine = m_context.engine;
    if (Scene *scene = engine.scenes().currentScene()) {
        const ScreenMetrics screen = measureScreen(engine.stage());
        auto *dim = new RectObject(&scene->view(), QSizeF(screen.width, screen.height));
        dim->setAnchor(0, 0);
        dim->setPos(screen.minX, screen.minY);
        dim->setFillColor(Qt::black);
        dim->setOpacity(0.5);
    }
    const Alert alert{Lang::text(QStringLiteral("alert_title_notification")),
                      Lang::text(QStringLiteral("alert_restart_for_update")),
                      {Lang::text(QStringLiteral("action_accept"))}};
    m_restartAsked = true;
    engine.alerts().show(alert, [this](int) {
        m_restartAsked = false;
        m_context.shell.app().restart();
    });
}
