// ctest-label: screen
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/testing/stage_demo_scene.h"
#include "engine/testing/test_engine.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The first scene drawn offscreen: scaled content in a letterboxed window, a text, a button
// that answers taps, a marker on the move. The picture is saved for a person to look at
// (into PELLAMO_SCREENSHOTS as well, when that names a folder).
class TestStageDemoScreen : public QObject
{
    Q_OBJECT

private:
    static void save(const QImage &image, const QString &folder, const QString &name)
    {
        const QString path = QDir(folder).filePath(name);
        QVERIFY2(image.save(path), qPrintable(path));
        const QString extra = qEnvironmentVariable("PELLAMO_SCREENSHOTS");
        if (!extra.isEmpty())
            image.save(QDir(extra).filePath(name));
    }

private Q_SLOTS:
    void theFirstSceneShowsTheStage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TestEngine engine(QSize(640, 960)); // step 2: 320 x 480
        engine.scenes().registerScene<StageDemoScene>(StageDemoScene::sceneName);
        QVERIFY(engine.scenes().gotoScene(StageDemoScene::sceneName, {SceneEffect::Fade, 400, {}}));
        engine.advance(400);
        auto *scene = static_cast<StageDemoScene *>(engine.scenes().currentScene());

        // Widen the window: the content keeps its scale and gains black strips on both sides.
        engine.stage().resizeWindow(QSize(800, 960));
        QCOMPARE(engine.stage().screen(), QRectF(-40, 0, 400, 480));
        const QImage image = engine.stage().renderToImage();
        save(image, folder.path(), QStringLiteral("stage-demo.png"));
        QCOMPARE(image.size(), QSize(800, 960));
        QCOMPARE(image.pixelColor(20, 480), QColor(Qt::black));        // left strip
        QCOMPARE(image.pixelColor(780, 480), QColor(Qt::black));       // right strip
        QCOMPARE(image.pixelColor(100, 20), QColor(0xf4, 0xf1, 0xea)); // content background
        const QPointF buttonCentre = scene->button()->stageBounds().center();
        const QPoint buttonPixel((buttonCentre.x() + 40 + 60) * 2, buttonCentre.y() * 2); // off its label
        QCOMPARE(image.pixelColor(buttonPixel), QColor(0x1f, 0x6f, 0x8b));
        QCOMPARE(scene->tapText()->text(), QStringLiteral("No taps yet"));
        QVERIFY(scene->facts()->text().contains(QLatin1String("800 x 960 window")));

        // The window itself shows the same picture.
        StageView &view = engine.stage().view();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.size(), image.size());
        for (const QPoint &pixel : {QPoint(20, 480), QPoint(100, 20), buttonPixel, QPoint(780, 900)})
            QCOMPARE(shown.pixelColor(pixel), image.pixelColor(pixel));

        // The marker glides while the clock runs.
        const double markerStart = scene->marker()->x();
        engine.advance(750);
        QVERIFY(scene->marker()->x() > markerStart + 50);

        // Two taps on the button: counted, with a squeeze that settles back.
        TouchDispatcher &touches = engine.stage().touches();
        for (int tap = 0; tap < 2; ++tap) {
            touches.touch(TouchPhase::Began, buttonCentre, 0);
            touches.touch(TouchPhase::Ended, buttonCentre, 0);
            engine.advance(500);
        }
        QCOMPARE(scene->taps(), 2);
        QCOMPARE(scene->tapText()->text(), QStringLiteral("2 taps"));
        QCOMPARE(scene->button()->scale(), 1.0);
        save(engine.stage().renderToImage(), folder.path(), QStringLiteral("stage-demo-tapped.png"));
    }

    void theFirstSceneFillsALandscapeWindow()
    {
        TestEngine engine(QSize(960, 640)); // landscape from the start: 480 x 320 content
        engine.scenes().registerScene<StageDemoScene>(StageDemoScene::sceneName);
        engine.scenes().gotoScene(StageDemoScene::sceneName, {SceneEffect::None, 0, {}});
        QCOMPARE(engine.stage().contentSize(), QSizeF(480, 320));
        const QImage image = engine.stage().renderToImage();
        QCOMPARE(image.pixelColor(940, 20), QColor(0xf4, 0xf1, 0xea)); // the background reaches the far corner
        auto *scene = static_cast<StageDemoScene *>(engine.scenes().currentScene());
        const QPointF button = scene->button()->stageBounds().center() + QPointF(70, 0); // beside its label
        QCOMPARE(image.pixelColor((button * 2).toPoint()), QColor(0x1f, 0x6f, 0x8b));
        QVERIFY(scene->button()->stageBounds().bottom() < 320); // the layout fits the short side
    }
};

QTEST_MAIN(TestStageDemoScreen)
#include "tst_stage_demo_screen.moc"
