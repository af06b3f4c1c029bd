// One frame of the first scene, laid out and drawn offscreen at a phone's full resolution,
// against the goal of a frame.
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
    printFigure(QStringLiteral("first scene frame 1080x1920, ms vs goal"), millisecondsPerFrame(QSize(1080, 1920), 120),
                frameGoalMs, BenchGoal::atMost(1.0));
    printFigure(QStringLiteral("first scene frame 1536x2048, ms vs goal"), millisecondsPerFrame(QSize(1536, 2048), 60),
                frameGoalMs, BenchGoal::atMost(1.0));
    return 0;
}
