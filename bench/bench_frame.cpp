// One frame of the first scene, laid out and drawn offscreen at a phone's full resolution,
// against the 16.7 ms a frame may take at 60 frames a second.
#include "bench_support.h"

#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/testing/stage_demo_scene.h"
#include "engine/testing/test_engine.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

double millisecondsPerFrame(QSize window, int frames)
{
    TestEngine engine(window);
    engine.scenes().registerScene<StageDemoScene>(StageDemoScene::sceneName);
    engine.scenes().gotoScene(StageDemoScene::sceneName, {SceneEffect::None, 0, {}});
    // Warm up: fonts, glyph caches, the first layout.
    for (int frame = 0; frame < 10; ++frame) {
        engine.advance(16);
        engine.stage().renderToImage();
    }
    QElapsedTimer timer;
    timer.start();
    qint64 checksum = 0;
    for (int frame = 0; frame < frames; ++frame) {
        engine.advance(16); // the marker moves: every frame has something new to draw
        checksum += engine.stage().renderToImage().pixel(0, 0) & 1;
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    Q_UNUSED(checksum);
    return elapsed / frames;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    constexpr double frameBudget = 1000.0 / 60.0;
    printFigure(QStringLiteral("first scene frame 1080x1920, ms"), millisecondsPerFrame(QSize(1080, 1920), 120),
                frameBudget);
    printFigure(QStringLiteral("first scene frame 1536x2048, ms"), millisecondsPerFrame(QSize(1536, 2048), 60),
                frameBudget);
    return 0;
}
