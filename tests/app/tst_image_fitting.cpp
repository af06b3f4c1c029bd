/*
 * Checks how ImageFitting scales an image, keeping its proportions, to fit inside a box or to
 * cover it. The image files are created on demand below the resource directory and only their
 * pixel sizes matter. Fitting takes the smaller of the two side ratios and covering takes the
 * larger; a file that cannot be read as an image gives the box back. The pixel-based variants fit
 * in device pixels first and may then convert to content units, using the facts that deviceScreen
 * reads from a stage.
 */
#include "app/image_fitting.h"
#include "engine/testing/test_engine.h"
#include "test_root.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// A screen of 320 x 480 content units, as the zero maxima stand for.
ScreenMetrics phoneScreen()
{
    // Only the width and height are set, which is what the fitting tests need for replacing a
    // maximum of 0.
    ScreenMetrics screen;
    screen.width = 320;
    screen.height = 480;
    return screen;
}

bool nearSize(QSizeF actual, QSizeF expected)
{
    // The sizes come from divisions in floating point, so they are compared with a small tolerance
    // on each side.
    return std::abs(actual.width() - expected.width()) < 0.001 && std::abs(actual.height() - expected.height()) < 0.001;
}

QString describe(QSizeF size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

// This is a macro so that QVERIFY2 returns from the test function itself and reports the caller's
// line; inside a helper function it would leave only the helper. The arguments appear twice in it,
// so they should have no side effects.
#define COMPARE_SIZE(actual, expected) \
    QVERIFY2(nearSize((actual), (expected)), \
             qPrintable(QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))))

class TestImageFitting : public QObject
{
    Q_OBJECT

private:
    // Image files go here rather than into the real resources; QTemporaryDir deletes the folder
    // with the test object.
    QTemporaryDir m_resources;
    TestRoot m_root;

    // The path of an image file of that pixel size in the resource directory; an empty size: no file.
    QString imageFile(QSize pixels)
    {
        // QSize() is -1 x -1 and therefore empty, so the rows for a missing file get a path at
        // which nothing is ever written.
        if (pixels.isEmpty())
            return m_root.directories().filePath(Directories::Base::Resource, QStringLiteral("images/missing.png"));
        const QString name = QStringLiteral("images/%1x%2.png").arg(pixels.width()).arg(pixels.height());
        const QString path = m_root.directories().filePath(Directories::Base::Resource, name);
        // The name carries the size, so rows that use the same size share one file, such as the
        // 200x100 image.
        if (!QFile::exists(path)) {
            QDir().mkpath(QFileInfo(path).path());
            QImage image(pixels, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            // This helper returns a path and cannot use the QVERIFY macros, so it stops the
            // program when the image cannot be written.
            if (!image.save(path))
                qFatal("cannot write the test image %s", qPrintable(path));
        }
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_resources.isValid());
        QVERIFY(m_root.isValid());
        // Must happen before the first imageFile call, since that builds its paths from the
        // resource directory set here.
        m_root.useResources(m_resources.path());
    }

    void sizeByMax_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSizeF>("maxSize");
        QTest::addColumn<QSizeF>("fitted");

        // The ratios are 100 / 200 = 0.5 and 100 / 100 = 1; the smaller one, 0.5, gives 100 x 50.
        QTest::newRow("wide image in a square box: the width decides")
            << QSize(200, 100) << QSizeF(100, 100) << QSizeF(100, 50);
        QTest::newRow("tall image in a square box: the height decides")
            << QSize(100, 200) << QSizeF(100, 100) << QSizeF(50, 100);
        QTest::newRow("square image in a wide box grows to the box's height")
            << QSize(100, 100) << QSizeF(300, 200) << QSizeF(200, 200);
        QTest::newRow("same proportions as the box: the box") << QSize(40, 20) << QSizeF(400, 200) << QSizeF(400, 200);
        // The box becomes 300 x 480. The ratios are 3 and 2.4, so the height decides: 100 * 2.4 =
        // 240 by 480.
        QTest::newRow("a height of 0 is the screen's height") << QSize(100, 200) << QSizeF(300, 0) << QSizeF(240, 480);
        // The box becomes 320 x 300. The ratios are 0.8 and 3, so the width decides and the image
        // shrinks to 320 x 80.
        QTest::newRow("a width of 0 is the screen's width") << QSize(400, 100) << QSizeF(0, 300) << QSizeF(320, 80);
        QTest::newRow("both 0: fits the screen") << QSize(1000, 500) << QSizeF(0, 0) << QSizeF(320, 160);
        QTest::newRow("missing file: the box, its zeros already replaced")
            << QSize() << QSizeF(100, 0) << QSizeF(100, 480);
    }
    void sizeByMax()
    {
        QFETCH(QSize, image);
        QFETCH(QSizeF, maxSize);
        QFETCH(QSizeF, fitted);
        COMPARE_SIZE(ImageFitting::sizeByMax(imageFile(image), maxSize, phoneScreen()), fitted);
    }

    void sizeByMin_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QSizeF>("covering");

        QTest::newRow("wide image covers a square box by its height")
            << QSize(200, 100) << QSizeF(100, 100) << QSizeF(200, 100);
        QTest::newRow("tall image covers a square box by its width")
            << QSize(100, 200) << QSizeF(100, 100) << QSizeF(100, 200);
        // The ratios are 320 / 50 = 6.4 and 480 / 50 = 9.6; the larger one gives 480 x 480, which
        // overhangs the width so that no gap is left.
        QTest::newRow("small logo grows to cover a screen") << QSize(50, 50) << QSizeF(320, 480) << QSizeF(480, 480);
        // The box becomes 10 x 1, with ratios 0.1 and 0.02. The larger one gives 10 x 5. Unlike
        // sizeByMax, a zero here does not stand for the screen.
        QTest::newRow("a side of 0 counts as 1") << QSize(100, 50) << QSizeF(10, 0) << QSizeF(10, 5);
        QTest::newRow("missing file: the box, a side of 0 as 1") << QSize() << QSizeF(0, 70) << QSizeF(1, 70);
    }
    void sizeByMin()
    {
        QFETCH(QSize, image);
        QFETCH(QSizeF, box);
        QFETCH(QSizeF, covering);
        COMPARE_SIZE(ImageFitting::sizeByMin(imageFile(image), box), covering);
    }

    // Product images come from the temporary directory, not the resources.
    void otherBaseDirectory()
    {
        const QString path =
            m_root.directories().filePath(Directories::Base::Temporary, QStringLiteral("Images/A1/big.png"));
        // Saving an image does not create folders, so the folder has to exist first.
        QDir().mkpath(QFileInfo(path).path());
        QImage image(QSize(300, 100), QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        // 300 x 100 in a box of 150 x 150 is halved to 150 x 50, which can only come from the real
        // file, as the box itself is square.
        COMPARE_SIZE(ImageFitting::sizeByMax(path, QSizeF(150, 150), phoneScreen()), QSizeF(150, 50));
        // The same name is not in the resources: the box.
        COMPARE_SIZE(ImageFitting::sizeByMax(m_root.directories().filePath(Directories::Base::Resource,
                                                                           QStringLiteral("Images/A1/big.png")),
                                             QSizeF(150, 150), phoneScreen()),
                     QSizeF(150, 150));
    }

    // A file that is there but is no image (a failed download's error page) is unreadable.
    void notAnImage()
    {
        const QString name =
            m_root.directories().filePath(Directories::Base::Resource, QStringLiteral("images/broken.png"));
        QFile file(name);
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html>404</html>");
        // Closing writes the buffered bytes to disk; the file object is still alive when the sizes
        // are read below.
        file.close();
        COMPARE_SIZE(ImageFitting::sizeByMax(name, QSizeF(80, 60), phoneScreen()), QSizeF(80, 60));
        COMPARE_SIZE(ImageFitting::sizeByMin(name, QSizeF(80, 60)), QSizeF(80, 60));
    }

    // The two pixel-based variants, on a 640 x 960 device showing 320 x 480 (portrait) or
    // 480 x 320 (landscape) content units.
    void pixelVariants_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSizeF>("maxPixels");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("pixels");  // retornaFactorImatgeDirecte
        QTest::addColumn<QSizeF>("content"); // retornaFactorImatge

        // The ratio 200 / 400 = 0.5 gives 200 x 100 pixels. The device shows 320 units across 640
        // pixels, so the same size is 100 x 50 units.
        QTest::newRow("wide image, width bound: half the pixels in content units")
            << QSize(400, 200) << QSizeF(200, 200) << false << QSizeF(200, 100) << QSizeF(100, 50);
        QTest::newRow("tall image, height bound")
            << QSize(100, 400) << QSizeF(300, 200) << false << QSizeF(50, 200) << QSizeF(25, 100);
        QTest::newRow("small image grows to the box")
            << QSize(10, 10) << QSizeF(100, 50) << false << QSizeF(50, 50) << QSizeF(25, 25);
        // The box becomes 640 x 960 and the image doubles to fill it, which is the full 320 x 480
        // in content units.
        QTest::newRow("zeros stand for the device's pixels")
            << QSize(320, 480) << QSizeF(0, 0) << false << QSizeF(640, 960) << QSizeF(320, 480);
        // 480 content units across 960 pixels, 320 down 640: still half.
        QTest::newRow("landscape converts along the turned axes")
            << QSize(400, 200) << QSizeF(200, 200) << true << QSizeF(200, 100) << QSizeF(100, 50);
        // Here the two variants agree: without an image there is neither a replacement of zeros
        // nor a conversion into content units.
        QTest::newRow("missing file: the maxima unchanged, zeros included")
            << QSize() << QSizeF(0, 120) << false << QSizeF(0, 120) << QSizeF(0, 120);
    }
    void pixelVariants()
    {
        QFETCH(QSize, image);
        QFETCH(QSizeF, maxPixels);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, pixels);
        QFETCH(QSizeF, content);

        // The pixel size stays 640 x 960 in both orientations; only the content area and the
        // orientation flag change.
        const ImageFitting::DeviceScreen device{QSizeF(640, 960), landscape ? QSizeF(480, 320) : QSizeF(320, 480),
                                                landscape ? Orientation::Landscape : Orientation::Portrait};
        const QString file = imageFile(image);
        COMPARE_SIZE(ImageFitting::pixelSizeByMax(file, maxPixels, device), pixels);
        COMPARE_SIZE(ImageFitting::contentSizeByMaxPixels(file, maxPixels, device), content);
    }

    // The device facts come from the stage: pixels stay portrait, the content area turns.
    void deviceScreenOfTheStage()
    {
        TestEngine engine(QSize(750, 1334));
        ImageFitting::DeviceScreen device = ImageFitting::deviceScreen(engine.stage());
        COMPARE_SIZE(device.pixels, QSizeF(750, 1334));
        COMPARE_SIZE(device.content, QSizeF(375, 667));
        QCOMPARE(device.orientation, Orientation::Portrait);

        // Turning the window swaps the content area to 667 x 375, while the pixels must still read
        // 750 x 1334.
        engine.stage().resizeWindow(QSize(1334, 750));
        device = ImageFitting::deviceScreen(engine.stage());
        COMPARE_SIZE(device.pixels, QSizeF(750, 1334));
        COMPARE_SIZE(device.content, QSizeF(667, 375));
        QCOMPARE(device.orientation, Orientation::Landscape);
    }

    // A device whose content units are not square in pixels shows the difference per axis.
    void landscapeUsesTheOtherPixelSide()
    {
        // 750 x 1334 pixels show 375 x 667: 2 pixels a unit across, 2 down in portrait;
        // turned, 667 units lie across the 1334 pixels.
        const ImageFitting::DeviceScreen turned{QSizeF(750, 1334), QSizeF(667, 375), Orientation::Landscape};
        // Doubling 200 x 100 fills the 400 x 400 box with 400 x 200 pixels, which become 200 x 100
        // units. Dividing by the unturned sides would give about 356 x 56 instead.
        const QSizeF fitted =
            ImageFitting::contentSizeByMaxPixels(imageFile(QSize(200, 100)), QSizeF(400, 400), turned);
        COMPARE_SIZE(fitted, QSizeF(400 * 667.0 / 1334.0, 200 * 375.0 / 750.0));
    }
};

QTEST_MAIN(TestImageFitting)
#include "tst_image_fitting.moc"
