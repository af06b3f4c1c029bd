/*
 * Checks the numbers behind the stage in layers: ContentArea::choose turns device pixels into a
 * content size and a scale step, ContentArea::fit places content in a window, and the stage
 * applies both and tells its listeners. The first two are called directly with tables of sizes,
 * the stage through a TestEngine built with a window size. Screen rectangles are in content units
 * with the content's top-left corner at the origin, so a strip on the left or above shows as a
 * negative x or y.
 */
#include "engine/core/content_area.h"
#include "engine/core/stage.h"
#include "engine/testing/test_engine.h"

#include "test_root.h"

#include <QtTest>

// The content area chosen from the device's pixels, how it sits in a window, and what the
// stage tells when its window changes.
class TestStageMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each engine holds its own facts: a test's phone never leaks into another engine.
    void deviceFactsAreTheDesktopsUnlessAnEngineIsGivenItsOwn()
    {
        const TestRoot root; // the desktop id may be kept in the preferences
        QVERIFY(root.isValid());
        TestEngine phoneEngine(root.directories());
        DeviceInfo phone;
        phone.platform = QStringLiteral("android");
        phone.model = QStringLiteral("Pixel 7");
        phone.pixelSize = QSize(1080, 2400);
        phone.isSimulator = true;
        phoneEngine.setDevice(phone);
        QCOMPARE(phoneEngine.device().model, QStringLiteral("Pixel 7"));
        QCOMPARE(phoneEngine.device().pixelSize, QSize(1080, 2400));

        // Built after the phone was set and on the same directories, so facts shared between
        // engines would show up here, while the desktop id is still looked up in the same
        // preferences.
        const TestEngine desktopEngine(root.directories());
        QCOMPARE(desktopEngine.device().deviceId, Device::desktopInfo(root.preferences()).deviceId);
    }

    void contentAreaFollowsTheScaleSteps_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<double>("step");

        QTest::newRow("base phone") << QSize(320, 480) << QSizeF(320, 480) << 1.0;
        // 480 / 1.5 = 320 and 800 / 1.5 = 533.33; step 2 would leave a width of 240, below the 320
        // x 480 base.
        QTest::newRow("step 1.5 scales onto the base") << QSize(480, 800) << QSizeF(320, 800.0 * 2 / 3) << 1.5;
        QTest::newRow("exact double") << QSize(640, 960) << QSizeF(320, 480) << 2.0;
        QTest::newRow("step 2, taller") << QSize(750, 1334) << QSizeF(375, 667) << 2.0;
        QTest::newRow("step 3") << QSize(1080, 1920) << QSizeF(360, 640) << 3.0;
        QTest::newRow("step 3, notched") << QSize(1125, 2436) << QSizeF(375, 812) << 3.0;
        QTest::newRow("tablet, step 4") << QSize(1536, 2048) << QSizeF(384, 512) << 4.0;
        QTest::newRow("step 4") << QSize(1440, 2560) << QSizeF(360, 640) << 4.0;
        // No step shrinks these pixels onto the base, so the content is enlarged instead, by the
        // larger of 320 / 240 and 480 / 320. That is 1.5, which gives 360 x 480 and keeps the
        // proportions, and the step is reported as 1.
        QTest::newRow("below the base grows onto it") << QSize(240, 320) << QSizeF(360, 480) << 1.0;
        QTest::newRow("landscape pixels count as portrait") << QSize(1920, 1080) << QSizeF(360, 640) << 3.0;
        QTest::newRow("step 8") << QSize(2560, 3840) << QSizeF(320, 480) << 8.0;
        // Step 8 would give 300 x 450, below the base, so the choice falls back to 6. A step of 7
        // would still fit, at about 342 x 514, so this row also pins down that 7 is not among the
        // steps.
        QTest::newRow("step 6 stops short of 8") << QSize(2400, 3600) << QSizeF(400, 600) << 6.0;
    }
    void contentAreaFollowsTheScaleSteps()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, content);
        QFETCH(double, step);
        const ContentArea::Choice choice = ContentArea::choose(pixels);
        QCOMPARE(choice.scaleStep, step);
        // Sizes such as 533.33 have no exact binary form, hence the tolerance.
        QVERIFY2(qAbs(choice.size.width() - content.width()) < 0.01, qPrintable(QString::number(choice.size.width())));
        QVERIFY2(qAbs(choice.size.height() - content.height()) < 0.01,
                 qPrintable(QString::number(choice.size.height())));
    }

    void letterboxCentresTheContent_data()
    {
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("screen");

        QTest::newRow("exact fit") << QSizeF(320, 480) << QSizeF(640, 960) << 2.0 << QRectF(0, 0, 320, 480);
        QTest::newRow("taller window: strips above and below")
            << QSizeF(320, 480) << QSizeF(320, 568) << 1.0 << QRectF(0, -44, 320, 568);
        // The scale is the smaller of 800 / 320 = 2.5 and 960 / 480 = 2, so that all of the
        // content fits. At 2 the window is 400 units wide, 80 more than the content, and half of
        // that lies left of the origin: x is -40.
        QTest::newRow("wider window: strips left and right")
            << QSizeF(320, 480) << QSizeF(800, 960) << 2.0 << QRectF(-40, 0, 400, 480);
        QTest::newRow("landscape content in a landscape window")
            << QSizeF(480, 320) << QSizeF(1000, 640) << 2.0 << QRectF(-10, 0, 500, 320);
        QTest::newRow("portrait content in a landscape window")
            << QSizeF(320, 480) << QSizeF(960, 480) << 1.0 << QRectF(-320, 0, 960, 480);
    }
    void letterboxCentresTheContent()
    {
        QFETCH(QSizeF, content);
        QFETCH(QSizeF, window);
        QFETCH(double, scale);
        QFETCH(QRectF, screen);
        const ContentArea::Letterbox box = ContentArea::fit(content, window);
        QCOMPARE(box.scale, scale);
        QCOMPARE(box.screen, screen);
    }

    void theStageSwapsItsContentAreaInLandscapeAndTellsListeners()
    {
        TestEngine engine(QSize(640, 1136));
        Stage &stage = engine.stage();
        QCOMPARE(stage.scaleStep(), 2.0);
        QCOMPARE(stage.contentSize(), QSizeF(320, 568));
        QCOMPARE(stage.contentCenter(), QPointF(160, 284));
        QCOMPARE(stage.orientation(), Orientation::Portrait);

        QStringList heard;
        stage.addResizeListener([&](const ResizeEvent &) { heard << QStringLiteral("resize"); });
        stage.addOrientationListener([&](const ResizeEvent &event) {
            heard << (event.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                                  : QStringLiteral("portrait"));
        });

        stage.resizeWindow(QSize(1136, 640));
        QCOMPARE(stage.orientation(), Orientation::Landscape);
        QCOMPARE(stage.contentSize(), QSizeF(568, 320));
        QCOMPARE(stage.screen(), QRectF(0, 0, 568, 320));

        stage.resizeWindow(QSize(1136, 700)); // still landscape: a resize only
        // Height is now the looser side: the scale stays min(1136 / 568, 700 / 320) = 2, and 700 /
        // 2 = 350.
        QCOMPARE(stage.screen().height(), 350.0);
        stage.resizeWindow(QSize(640, 1136));
        // Three resizes, two of them turns: the resize is told first, and the orientation follows
        // only when it has changed.
        QCOMPARE(heard, (QStringList{"resize", "landscape", "resize", "resize", "portrait"}));
        // The content area itself never changes with the window.
        QCOMPARE(stage.scaleStep(), 2.0);
    }

    void theSafeAreaLeavesOutTheInsets()
    {
        TestEngine engine(QSize(1125, 2436));
        Stage &stage = engine.stage();
        stage.setSafeAreaInsets(QMarginsF(0, 44, 0, 34));
        // The insets are content units, not pixels: QMarginsF takes left, top, right, bottom, so
        // 44 and 34 come straight off the 812 units of height and leave 734.
        QCOMPARE(stage.safeArea(), QRectF(0, 44, 375, 812 - 44 - 34));
        // Unequal insets move the middle: 44 + 734 / 2 = 411 against 406 for the whole screen.
        QVERIFY(stage.safeArea().center().y() != stage.screen().center().y());
    }
};

QTEST_MAIN(TestStageMetrics)
#include "tst_stage_metrics.moc"
