// ctest-label: net
#include "startup/resume_check.h"

#include "engine/core/system_events.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/preferences.h"
#include "lang/lang.h"
#include "startup_test_support.h"

#include <QtTest>

using namespace StartupTestSupport;

namespace {

int dimmingRectangles(Scene *scene)
{
    int count = 0;
    if (!scene)
        return 0;
    for (QGraphicsItem *item : scene->view().childItems()) {
        auto *rect = dynamic_cast<RectObject *>(item);
        if (rect && rect->fillColor() == QColor(Qt::black) && qFuzzyCompare(rect->opacity(), 0.5))
            ++count;
    }
    return count;
}

} // namespace

// Coming back from the background: the interval, the version and the data-update check, and
// the restart for new data, on the virtual clock against a real edition folder.
class TestResumeCheck : public QObject
{
    Q_OBJECT

private slots:
    void onResume_data()
    {
        QTest::addColumn<qint64>("secondsSinceLastCheck"); // -1: never checked
        QTest::addColumn<bool>("network");
        QTest::addColumn<QByteArray>("versionList");
        QTest::addColumn<bool>("newData");
        QTest::addColumn<bool>("dataChecked");
        QTest::addColumn<QString>("alertKey"); // message of the alert shown, "" for none
        const QByteArray listed("1.2.21\n");
        QTest::newRow("200 s after the last check") << qint64(200) << true << listed << true << false << QString();
        QTest::newRow("300 s is not yet more than the interval")
            << qint64(300) << true << listed << true << false << QString();
        QTest::newRow("400 s, new data") << qint64(400) << true << listed << true << true
                                         << QStringLiteral("alert_restart_for_update");
        QTest::newRow("400 s, nothing new") << qint64(400) << true << listed << false << true << QString();
        QTest::newRow("never checked") << qint64(-1) << true << listed << false << true << QString();
        QTest::newRow("version no longer listed") << qint64(400) << true << QByteArray("1.3.0\n") << false << true
                                                  << QStringLiteral("error_app_version_update_required");
        QTest::newRow("no network") << qint64(400) << false << listed << true << false
                                    << QStringLiteral("error_network_required");
    }
    void onResume()
    {
        QFETCH(qint64, secondsSinceLastCheck);
        QFETCH(bool, network);
        QFETCH(QByteArray, versionList);
        QFETCH(bool, newData);
        QFETCH(bool, dataChecked);
        QFETCH(QString, alertKey);

        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        int checks = 0;
        launch.dataUpdate = [&] {
            ++checks;
            launch.app().resumeCheck().updateCheckUpdateDate();
            return newData;
        };
        Application &app = launch.launch();
        QCOMPARE(launch.splash.openings.size(), 1);
        if (secondsSinceLastCheck >= 0)
            launch.engine().preferences().setValue(QStringLiteral("app"), QStringLiteral("lastCheckRemoteDataUpdate"),
                                                   launch.now.toSecsSinceEpoch() - secondsSinceLastCheck);
        QVERIFY(launch.server().writeFile(QStringLiteral("Pellamo/ver.dll"), versionList));
        launch.network = network;

        launch.engine().system().post(SystemEvent::ApplicationResume);
        launch.engine().advance(99);
        QCOMPARE(checks, 0);
        launch.engine().advance(1);
        QCOMPARE(checks, dataChecked ? 1 : 0);
        QCOMPARE(launch.alerts().shown().size(), alertKey.isEmpty() ? 0 : 1);
        if (!alertKey.isEmpty())
            QCOMPARE(launch.alerts().shown().first().message, Lang::text(alertKey));
        if (dataChecked)
            QCOMPARE(launch.engine()
                         .preferences()
                         .value(QStringLiteral("app"), QStringLiteral("lastCheckRemoteDataUpdate"))
                         .toLongLong(),
                     launch.now.toSecsSinceEpoch());
        if (alertKey == QLatin1String("alert_restart_for_update")) {
            QCOMPARE(dimmingRectangles(app.engine().scenes().currentScene()), 1);
            QVERIFY(launch.alerts().answer(0));
            launch.engine().advance(1000);
            // A new splash, and the app goes on.
            QCOMPARE(launch.splash.openings.size(), 2);
            QCOMPARE(launch.quitCount, 0);
        }
    }

    void aSecondResumeWithinTheIntervalDoesNothing()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        int checks = 0;
        launch.dataUpdate = [&] {
            ++checks;
            launch.app().resumeCheck().updateCheckUpdateDate();
            return false;
        };
        launch.launch();
        launch.engine().system().post(SystemEvent::ApplicationResume);
        launch.engine().system().post(SystemEvent::ApplicationResume);
        launch.engine().advance(200);
        QCOMPARE(checks, 1);
        launch.now = launch.now.addSecs(301);
        launch.app().resumeCheck().checkDataUpdate();
        launch.engine().advance(100);
        QCOMPARE(checks, 2);
    }

    // The home and the history each ask for the check as they show; new data found by the
    // first is not announced a second time while its alert waits.
    void newDataIsAnnouncedOnceWhileItsAlertWaits()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        int checks = 0;
        launch.dataUpdate = [&] {
            ++checks;
            return true;
        };
        launch.launch();
        launch.engine().preferences().setValue(QStringLiteral("app"), QStringLiteral("lastCheckRemoteDataUpdate"), 0);
        launch.app().resumeCheck().checkDataUpdate();
        launch.engine().advance(100);
        launch.app().resumeCheck().checkDataUpdate();
        launch.engine().advance(100);
        QCOMPARE(checks, 1);
        QCOMPARE(launch.alerts().shown().size(), 1);
        QVERIFY(launch.alerts().answer(0));
        launch.engine().advance(1000);
        QCOMPARE(launch.splash.openings.size(), 2);
        // After the restart the check runs again as usual.
        launch.app().resumeCheck().checkDataUpdate();
        launch.engine().advance(100);
        QCOMPARE(checks, 2);
    }
};

QTEST_MAIN(TestResumeCheck)
#include "tst_resume_check.moc"
