#include "startup/unhandled_errors.h"

#include "app/app_state.h"
#include "app/log.h"
#include "engine/core/error_hook.h"
#include "engine/core/stage.h"
#include "engine/core/timers.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/testing/test_engine.h"
#include "test_root.h"

#include <QtTest>

#include <stdexcept>

namespace {

QByteArray logText(const Directories &directories)
{
    QFile file(AppLog::logFilePath(directories));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// An error that escapes a handler: logged off the simulator, and the app goes on.
class TestUnhandledErrors : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_root;

private slots:
    void init() { m_root.emplace(); }
    void cleanup()
    {
        AppLog::setDebugOutputEnabled(false);
        m_root.reset();
    }

    void errorInAButtonHandler_data()
    {
        QTest::addColumn<bool>("debugMode");
        QTest::addColumn<bool>("logged");
        QTest::newRow("device: logged") << false << true;
        QTest::newRow("simulator: debug output only") << true << false;
    }
    void errorInAButtonHandler()
    {
        QFETCH(bool, debugMode);
        QFETCH(bool, logged);
        TestEngine engine(m_root->directories());
        AppState app;
        applyStorageLocations(app, m_root->directories());
        AppLog::setDebugOutputEnabled(debugMode);
        UnhandledErrors::install(engine.errors(), app);
        AppLog::appendLog(AppLog::logFilePath(m_root->directories()), QStringLiteral("an earlier entry"));

        auto *button = new RectObject(&engine.stage().root(), QSizeF(100, 40));
        button->setPos(160, 240);
        int taps = 0;
        button->setTapHandler([&taps](const TapEvent &) -> bool {
            if (++taps == 1)
                throw std::runtime_error("no such column: PRECIO");
            return true;
        });
        bool laterTimerRan = false;
        engine.timers().performWithDelay(10, [&](const TimerEvent &) { laterTimerRan = true; });

        engine.stage().touches().touch(TouchPhase::Began, QPointF(160, 240));
        engine.stage().touches().touch(TouchPhase::Ended, QPointF(160, 240));
        engine.advance(400);
        engine.stage().touches().touch(TouchPhase::Began, QPointF(160, 240));
        engine.stage().touches().touch(TouchPhase::Ended, QPointF(160, 240));

        QCOMPARE(taps, 2);
        QVERIFY(laterTimerRan);
        const QList<QByteArray> lines = logText(m_root->directories()).split('\n');
        QVERIFY(lines.first().endsWith(" --> an earlier entry"));
        QCOMPARE(lines.size(), logged ? 3 : 2); // the last line end leaves an empty remainder
        if (logged)
            QVERIFY(lines.at(1).endsWith(" --> ERROR: Handling the unhandled error no such column: PRECIO"));
    }
};

QTEST_MAIN(TestUnhandledErrors)
#include "tst_unhandled_errors.moc"
