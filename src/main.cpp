#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/stage.h"
#include "engine/stage_demo_scene.h"
#include "engine/stage_view.h"
#include "engine/system_events.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellamo"));

    // A phone fills its screen; the desktop gets a phone-sized window. The stage picks its
    // content area from the pixels of either.
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    const QSize window = QGuiApplication::primaryScreen()->size();
#else
    const QSize window(360, 640);
#endif
    std::unique_ptr<Engine> engine = Engine::forApp(window);
    engine->scenes().registerScene<StageDemoScene>(QString::fromLatin1(StageDemoScene::sceneName));
    engine->stage().view().setWindowTitle(QStringLiteral("pellamo"));
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    engine->stage().view().showFullScreen();
#else
    engine->stage().view().show();
#endif
    engine->system().post(SystemEvent::ApplicationStart);
    engine->scenes().gotoScene(QString::fromLatin1(StageDemoScene::sceneName), {SceneEffect::Fade, 400, {}});

    const int result = application.exec();
    engine.reset();
    return result;
}
