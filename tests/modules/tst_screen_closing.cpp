/*
 * Visits two scenes on a test engine, calls SceneShortcuts::closeScreen and advances the clock to
 * see where the change ends and how long it takes. An empty target must lead back to the scene
 * visited before; a given name must win over that.
 */
#include "modules/screen_closing.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_engine.h"

#include <QtTest>

class TestScreenClosing : public QObject
{
    Q_OBJECT

private slots:
    // Without a scene name the shortcut goes back, with the effect's 250 ms or at once.
    void closeScreenGoesBackByDefault_data()
    {
        QTest::addColumn<SceneEffect>("effect");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("arrivedAfterMs");
        QTest::newRow("back with a cross-fade") << SceneEffect::CrossFade << "" << 250;
        QTest::newRow("back at once") << SceneEffect::None << "" << 0;
        QTest::newRow("named scene") << SceneEffect::SlideLeft << "third" << 250;
    }
    void closeScreenGoesBackByDefault()
    {
        QFETCH(SceneEffect, effect);
        QFETCH(QString, target);
        QFETCH(int, arrivedAfterMs);
        TestEngine engine;
        for (const QString &name : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")})
            engine.scenes().registerScene(name, [] { return std::make_unique<Scene>(); });
        // Both changes use no effect and 0 ms, and the clock advances after each so that it
        // completes. That leaves "second" current with "first" behind it.
        engine.scenes().gotoScene(QStringLiteral("first"), {SceneEffect::None, 0, {}});
        engine.advance(10);
        engine.scenes().gotoScene(QStringLiteral("second"), {SceneEffect::None, 0, {}});
        engine.advance(10);

        SceneShortcuts::closeScreen(engine.scenes(), effect, target);
        const QString expected = target.isEmpty() ? QStringLiteral("first") : target;
        if (arrivedAfterMs > 0) {
            // For a 250 ms effect the change must still be running at 200 ms; the 60 ms below then
            // bring it to 260, just past the end.
            engine.advance(arrivedAfterMs - 50);
            QVERIFY(engine.scenes().isChanging());
        }
        engine.advance(60);
        QVERIFY(!engine.scenes().isChanging());
        QCOMPARE(engine.scenes().currentSceneName(), expected);
    }
};

QTEST_MAIN(TestScreenClosing)
#include "tst_screen_closing.moc"
