/*
 * Checks how a device's platform, model name and pixel size become a DeviceClass, and how
 * initialiseAppState carries such facts into AppState. The first test feeds one DeviceInfo per row
 * to classifyDevice and compares four flags and three sizes. The second runs the whole
 * initialisation over a TestRoot, so the paths it checks lie below that root, and it also watches
 * the debug switch of AppLog, which is shared by the process rather than kept in the state. The
 * last test asks the desktop's own device description whether it is a simulator.
 */
#include "app/app_state.h"
#include "app/device_class.h"
#include "app/log.h"
#include "test_root.h"

#include <QtTest>

class TestDeviceClass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the function with the _data suffix first and then calls its namesake once per
    // row. The rows pair flags with sizes, because the sizes follow from the flags and the
    // platform together.
    void classAndSizesFollowModelAndPixels_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<bool>("ipad");
        QTest::addColumn<bool>("iphone");
        QTest::addColumn<bool>("longScreen");
        QTest::addColumn<bool>("tallTablet");
        QTest::addColumn<QList<int>>("sizes"); // buttonSize, barHeight, actionButtonSize

        const QString android = QStringLiteral("android");
        const QString ios = QStringLiteral("ios");
        // 800 / 480 is about 1.67, which counts as long, while a height of 800 is not tall.
        QTest::newRow("android 480x800: long, not tall, default sizes")
            << android << "Pixel" << QSize(480, 800) << false << false << true << false << QList<int>{20, 30, 25};
        QTest::newRow("android 1080x1920: tall android tablet keeps default sizes")
            << android << "Pixel 7" << QSize(1080, 1920) << false << false << true << true << QList<int>{20, 30, 25};
        QTest::newRow("android 240x320: small, square-ish")
            << android << "Mini" << QSize(240, 320) << false << false << false << false << QList<int>{20, 30, 25};
        // An iPhone has two sets of sizes, chosen by the long flag: 1334 / 750 is about 1.78 and
        // gives 26, 44, 30, while the 1.5 of 640x960 gives 24, 42, 30.
        QTest::newRow("iPhone 750x1334: long iPhone")
            << ios << "iPhone10,4" << QSize(750, 1334) << false << true << true << false << QList<int>{26, 44, 30};
        // 2436 pixels of height also set the tall flag, so this row fixes the order of the choice:
        // the iPhone sizes are taken before the tablet ones are considered.
        QTest::newRow("iPhone 1125x2436: long and tall, the iPhone wins")
            << ios << "iPhone10,3" << QSize(1125, 2436) << false << true << true << true << QList<int>{26, 44, 30};
        QTest::newRow("iPhone 640x960: ratio 1.5 is not long")
            << ios << "iPhone4,1" << QSize(640, 960) << false << true << false << false << QList<int>{24, 42, 30};
        QTest::newRow("iPad 1536x2048: tall tablet off android")
            << ios << "iPad13,4" << QSize(1536, 2048) << true << false << false << true << QList<int>{18, 28, 25};
        // A height of 1024 would not be tall by itself, as the 1080 of the landscape row shows;
        // here the model sets the flag.
        QTest::newRow("iPad 768x1024: an iPad is a tablet whatever its height")
            << ios << "iPad2,5" << QSize(768, 1024) << true << false << false << true << QList<int>{18, 28, 25};
        // The two flags read the size differently. Long compares the longer side with the shorter,
        // 1920 / 1080, whichever way the screen is turned; tall looks at the reported height of
        // 1080.
        QTest::newRow("android landscape 1920x1080: the height as reported decides")
            << android << "Tab" << QSize(1920, 1080) << false << false << true << false << QList<int>{20, 30, 25};
        // 2560 / 1600 is 1.6 and not long, so together with the 480x800 row this holds the limit
        // between 1.6 and about 1.67.
        QTest::newRow("desktop 1600x2560 portrait: tall tablet off android")
            << "linux"
            << "Debian" << QSize(1600, 2560) << false << false << false << true << QList<int>{18, 28, 25};
        QTest::newRow("square screen is not long")
            << android << "Square" << QSize(1000, 1000) << false << false << false << false << QList<int>{20, 30, 25};
        // A width of 0 must not upset the proportion: both flags stay false and the default sizes
        // apply.
        QTest::newRow("no size known: nothing long, nothing tall")
            << android << "" << QSize(0, 0) << false << false << false << false << QList<int>{20, 30, 25};
        QTest::newRow("model names compare their first four letters only")
            << ios << "iPhoenix" << QSize(640, 960) << false << true << false << false << QList<int>{24, 42, 30};
    }

    void classAndSizesFollowModelAndPixels()
    {
        QFETCH(QString, platform);
        QFETCH(QString, model);
        QFETCH(QSize, pixels);
        QFETCH(bool, ipad);
        QFETCH(bool, iphone);
        QFETCH(bool, longScreen);
        QFETCH(bool, tallTablet);
        QFETCH(QList<int>, sizes);

        DeviceInfo device;
        device.platform = platform;
        device.model = model;
        device.pixelSize = pixels;
        const DeviceClass result = classifyDevice(device);
        QCOMPARE(result.isIpad, ipad);
        QCOMPARE(result.isIphone, iphone);
        QCOMPARE(result.isLongScreen, longScreen);
        QCOMPARE(result.isTallTablet, tallTablet);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        QCOMPARE((QList<int>{result.buttonSize, result.barHeight, result.actionButtonSize}), sizes);
    }

    void stateTakesDeviceFactsAndDebugFollowsTheSimulator_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("simulator");
        QTest::addColumn<QString>("productCode");

        QTest::newRow("android device") << "android" << false << "331";
        QTest::newRow("ios device") << "ios" << false << "330";
        QTest::newRow("android in the simulator") << "android" << true << "331";
        QTest::newRow("desktop") << "linux" << false << "330";
    }

    void stateTakesDeviceFactsAndDebugFollowsTheSimulator()
    {
        QFETCH(QString, platform);
        QFETCH(bool, simulator);
        QFETCH(QString, productCode);

        TestRoot root;
        QVERIFY(root.isValid());
        DeviceInfo device;
        device.platform = platform;
        // The model and pixels are the same in each row, so what differs in the results comes from
        // the platform or the simulator flag alone.
        device.model = QStringLiteral("iPhone12,1");
        device.deviceId = QStringLiteral("device-42");
        device.pixelSize = QSize(828, 1792);
        device.isSimulator = simulator;

        AppState state;
        // Sets the switch to the opposite of what is expected, so the check below passes only if
        // the initialisation really changed it.
        AppLog::setDebugOutputEnabled(!simulator);
        initialiseAppState(state, device, root.directories(), 2024);

        QCOMPARE(state.platform, platform);
        QCOMPARE(state.deviceId, QStringLiteral("device-42"));
        QCOMPARE(state.productCode, productCode);
        QCOMPARE(state.systemIsSimulator, simulator);
        QCOMPARE(AppLog::isDebugOutputEnabled(), simulator);
        QVERIFY(state.isPhone);
        // 44 is the bar height of a long iPhone: 1792 / 828 is about 2.16. It holds on the android
        // and linux rows too, as the model name decides.
        QCOMPARE(state.barHeight, 44);
        QCOMPARE(state.pathSlash, QStringLiteral("/"));
        QCOMPARE(state.databasePath, root.filePath(QStringLiteral("caches/database/trestal.sqlite")));
        QCOMPARE(state.cacheDirectory, root.filePath(QStringLiteral("caches")));
        // The base year lies 50 years before the year passed in: 2024 - 50 = 1974.
        QCOMPARE(state.pickerBaseYear, 1974);
    }

    void theDesktopAppIsNoSimulator()
    {
        const TestRoot root;
        QVERIFY(!Device::desktopInfo(root.preferences()).isSimulator);
    }
};

QTEST_GUILESS_MAIN(TestDeviceClass)
#include "tst_device_class.moc"
