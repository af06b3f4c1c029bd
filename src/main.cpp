#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/stage.h"
#include "engine/stage_demo_scene.h"
#include "engine/stage_view.h"
#include "engine/system_events.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellamo"));

    // A phone-sized window; the stage picks its content area from these pixels.
    const QSize window = QSize(360, 640) * application.devicePixelRatio();
    std::unique_ptr<Engine> engine = Engine::forApp(window / application.devicePixelRatio());
    engine->scenes().registerScene<StageDemoScene>(QString::fromLatin1(StageDemoScene::sceneName));
    engine->stage().view().setWindowTitle(QStringLiteral("pellamo"));
    engine->stage().view().show();
    engine->system().post(SystemEvent::ApplicationStart);
    engine->scenes().gotoScene(QString::fromLatin1(StageDemoScene::sceneName), {SceneEffect::Fade, 400, {}});

    const int result = application.exec();
    engine.reset();
    return result;
}
