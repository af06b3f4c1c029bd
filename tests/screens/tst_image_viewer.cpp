// ctest-label: screen
// The image viewer `imgView`: the picture it picks, its gestures (move, pinch, turn, the zoom
// limits and the screen's edges), the touches that close it, and the plane geometry beneath.
#include "modules/scene_params/image_viewer_params.h"
#include "screens/catalogue/image_gestures.h"
#include "screens/catalogue/image_viewer.h"
#include "screens/catalogue/plane_geometry.h"

#include "jpeg_bytes.h"
#include "product_sheet_fixture.h"

#include <cmath>

namespace {

const QString code = QStringLiteral("A1");

} // namespace

class TestImageViewer : public QObject
{
    Q_OBJECT

private:
    // The picture of the viewer opened over A1's sheet on 2.jpg, the only file of its folder;
    // null when the sheet, the viewer or its picture is missing.
    static GroupObject *openPicture(ProductSheetFixture &fixture)
    {
        if (!fixture.addArticle(code))
            return nullptr;
        fixture.addMediaFile(code, QStringLiteral("2.jpg"), jpegBytes(QSize(300, 200), QColor(40, 110, 160)));
        if (!fixture.openSheet(code))
            return nullptr;
        fixture.harness.openOverlay(SceneNames::imageViewer,
                                    ImageViewerParams{code, QStringLiteral("2.jpg")}.toParams());
        auto *viewer = dynamic_cast<ImageViewer *>(fixture.harness.scenes().overlay());
        return viewer ? viewer->pictureGroup() : nullptr;
    }
    // One finger down at the first point of `path`, moved through the others and lifted at the
    // last.
    static void drag(const ScreenHarness &harness, const QList<QPointF> &path)
    {
        harness.touch(TouchPhase::Began, path.first());
        for (const QPointF &at : path.sliced(1))
            harness.touch(TouchPhase::Moved, at);
        harness.touch(TouchPhase::Ended, path.last());
    }
    // Fingers 1 and 2 at `first` and `second` in the same phase, one after the other as a
    // screen reports them.
    static void touchBoth(const ScreenHarness &harness, TouchPhase phase, QPointF first, QPointF second)
    {
        harness.touch(phase, first, 1);
        harness.touch(phase, second, 2);
    }
    static bool isOpen(const ProductSheetFixture &fixture)
    {
        fixture.harness.settle();
        return fixture.harness.scenes().overlayName() == SceneNames::imageViewer;
    }

private Q_SLOTS:
    void geometry()
    {
        using namespace PlaneGeometry;
        QCOMPARE(smallestAngleDiff(350, 10), -20.0);
        QCOMPARE(smallestAngleDiff(10, 350), 20.0);
        QCOMPARE(angleOfPoint(QPointF(0, -1)), 270.0);
        QCOMPARE(angleBetweenPoints(QPointF(1, 1), QPointF(2, 2)), 45.0);
        QCOMPARE(lengthOf(QPointF(1, 1), QPointF(4, 5)), 5.0);
        const QPointF turned = rotatePoint(QPointF(1, 0), 90);
        QVERIFY(std::abs(turned.x()) < 1e-12 && std::abs(turned.y() - 1) < 1e-12);
        QCOMPARE(rotateAboutPoint(QPointF(12.2, 10), QPointF(10, 10), 180, Rounding::WholeNumbers), QPointF(8, 10));
    }

    void thePictureItShows_data()
    {
        QTest::addColumn<QStringList>("folder");
        QTest::addColumn<QString>("file"); // "-" for none given
        QTest::addColumn<QString>("shown");
        QTest::newRow("the file asked for") << QStringList{"A1.jpg", "2.jpg"} << "2.jpg"
                                            << "2.jpg";
        QTest::newRow("a file not in the folder: no picture") << QStringList{"A1.jpg"} << "9.jpg" << QString();
        QTest::newRow("a name that leaves the folder: no picture")
            << QStringList{"A1.jpg"} << "../A1/A1.jpg" << QString();
        QTest::newRow("main picture, jpg before png") << QStringList{"A1.png", "A1.jpg", "1.jpg"} << "-"
                                                      << "A1.jpg";
        QTest::newRow("then png") << QStringList{"A1.png", "1.jpg"} << "-"
                                  << "A1.png";
        QTest::newRow("then 1.jpg") << QStringList{"1.jpg", "thumb.jpg"} << "-"
                                    << "1.jpg";
        QTest::newRow("then the thumbnail") << QStringList{"thumb.jpg"} << "-"
                                            << "thumb.jpg";
        QTest::newRow("nothing at all") << QStringList{} << "-" << QString();
    }
    void thePictureItShows()
    {
        QFETCH(QStringList, folder);
        QFETCH(QString, file);
        QFETCH(QString, shown);
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(code));
        for (const QString &name : folder)
            fixture.addMediaFile(code, name, jpegBytes(QSize(300, 200), QColor(40, 110, 160)));
        QVERIFY(fixture.openSheet(code));
        const std::optional<QString> asked = file == QLatin1String("-") ? std::nullopt : std::optional(file);
        fixture.harness.openOverlay(SceneNames::imageViewer, ImageViewerParams{code, asked}.toParams());
        auto *viewer = dynamic_cast<ImageViewer *>(fixture.harness.scenes().overlay());
        QVERIFY(viewer);
        QCOMPARE(QFileInfo(viewer->picturePath()).fileName(), shown);
        QCOMPARE(viewer->pictureGroup() != nullptr, !shown.isEmpty());
    }

    // With no picture, the white backdrop closes at the first touch.
    void aTouchBesideThePictureCloses()
    {
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QRectF shown = picture->children().first()->stageBounds();
        fixture.harness.touch(TouchPhase::Began, QPointF(shown.center().x(), shown.bottom() + 20));
        QVERIFY(!isOpen(fixture));
        QVERIFY(!fixture.state().overlayShown);
    }

    void theMainPictureOfTheSheetOpensIt()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(code));
        fixture.addMediaFile(code, QStringLiteral("A1.jpg"), jpegBytes(QSize(300, 200), QColor(40, 110, 160)));
        QVERIFY(fixture.openSheet(code));
        fixture.harness.tap(fixture.harness.stage().safeArea().topLeft() + QPointF(180, 150));
        QVERIFY(isOpen(fixture));
        auto *viewer = dynamic_cast<ImageViewer *>(fixture.harness.scenes().overlay());
        QVERIFY(viewer->picturePath().endsWith(QStringLiteral("Images/A1/A1.jpg")));
    }

    // A touch that ends where it began closes; one that moved, even back to its start, does not.
    void whichTouchesClose_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no move") << false << true;
        QTest::newRow("one unit and back") << true << false;
    }
    void whichTouchesClose()
    {
        QFETCH(bool, moves);
        QFETCH(bool, closes);
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF at = picture->stageBounds().center();
        drag(fixture.harness, moves ? QList<QPointF>{at, at + QPointF(1, 0), at} : QList<QPointF>{at});
        QCOMPARE(isOpen(fixture), !closes);
    }

    void oneFingerMovesThePicture()
    {
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF start = picture->pos();
        drag(fixture.harness, {start, start + QPointF(30, -20), start + QPointF(50, 40)});
        QCOMPARE(picture->pos(), start + QPointF(50, 40));
        QCOMPARE(picture->scale(), 1.0);
        QCOMPARE(picture->rotation(), 0.0);
        QVERIFY(isOpen(fixture));
    }

    // Two fingers moving apart symmetrically scale the picture about their midpoint.
    void twoFingersApartScaleAboutTheirMidpoint()
    {
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF start = picture->pos();
        const QPointF mid = start + QPointF(10, 10);
        touchBoth(fixture.harness, TouchPhase::Began, mid - QPointF(20, 0), mid + QPointF(20, 0));
        for (int step = 1; step <= 10; ++step)
            touchBoth(fixture.harness, TouchPhase::Moved, mid - QPointF(20 + 2 * step, 0),
                      mid + QPointF(20 + 2 * step, 0));
        // About twice: each finger's step is measured from the centre before it (the fingers
        // move one after the other), which adds a little to the stretch.
        QVERIFY2(std::abs(picture->scale() - 2.0) < 0.15, qPrintable(QString::number(picture->scale())));
        QVERIFY(std::abs(picture->rotation()) < 1e-9);
        // The point under the fingers stays under them.
        const QPointF expected = mid + (start - mid) * picture->scale();
        QVERIFY2(QLineF(picture->pos(), expected).length() < 0.5,
                 qPrintable(QString::number(QLineF(picture->pos(), expected).length())));
        touchBoth(fixture.harness, TouchPhase::Ended, mid - QPointF(40, 0), mid + QPointF(40, 0));
        QVERIFY(isOpen(fixture));
    }

    // Turning both fingers about their midpoint turns the picture by their mean turn.
    void twoFingersTurnThePicture()
    {
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF mid = picture->pos();
        const auto finger = [&](double degrees, double side) {
            return mid + PlaneGeometry::rotatePoint(QPointF(side * 40, 0), degrees);
        };
        touchBoth(fixture.harness, TouchPhase::Began, finger(0, -1), finger(0, 1));
        for (int step = 1; step <= 30; ++step)
            touchBoth(fixture.harness, TouchPhase::Moved, finger(3 * step, -1), finger(3 * step, 1));
        QVERIFY2(std::abs(picture->rotation() - 90) < 2, qPrintable(QString::number(picture->rotation())));
        QVERIFY(std::abs(picture->scale() - 1) < 0.02);
        QVERIFY(QLineF(picture->pos(), mid).length() < 1);
    }

    // A pinch stops at the zoom limits, two fingers on one point never make the size undefined,
    // and a drag far past the edges leaves the picture's centre on the screen.
    void limits_data()
    {
        QTest::addColumn<double>("spread"); // the fingers' final distance over their first
        QTest::addColumn<double>("scale");
        QTest::newRow("pinched far out: the largest") << 40.0 << ImageGestures::maxScale;
        QTest::newRow("pinched to a point: the smallest") << 0.01 << ImageGestures::minScale;
    }
    void limits()
    {
        QFETCH(double, spread);
        QFETCH(double, scale);
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF mid = picture->pos();
        touchBoth(fixture.harness, TouchPhase::Began, mid - QPointF(30, 0), mid + QPointF(30, 0));
        for (int step = 1; step <= 20; ++step) {
            const double half = 30 * std::pow(spread, step / 20.0);
            touchBoth(fixture.harness, TouchPhase::Moved, mid - QPointF(half, 0), mid + QPointF(half, 0));
        }
        QCOMPARE(picture->scale(), scale);
        QVERIFY(std::isfinite(picture->pos().x()) && std::isfinite(picture->pos().y()));
    }

    // Without a touch screen the mouse stands in for the fingers: a press dragged and let go
    // leaves its dot where it stopped, and the next press pulls against it, so the picture
    // zooms and turns. A finger that is lifted leaves nothing: its next touch only moves.
    void theMouseStandsInForASecondFinger_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("pinches");
        QTest::newRow("mouse") << TouchDispatcher::mouseTouchId << true;
        QTest::newRow("finger") << 1 << false;
    }
    void theMouseStandsInForASecondFinger()
    {
        QFETCH(int, id);
        QFETCH(bool, pinches);
        ProductSheetFixture fixture;
        QVERIFY(!fixture.state().systemIsSimulator);
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF mid = picture->pos();
        const ScreenHarness &harness = fixture.harness;
        harness.touch(TouchPhase::Began, mid - QPointF(40, 0), id);
        harness.touch(TouchPhase::Moved, mid - QPointF(38, 0), id);
        harness.touch(TouchPhase::Ended, mid - QPointF(38, 0), id);
        QCOMPARE(picture->pos(), mid + QPointF(2, 0));

        // Out and round the dot left behind: twice as far from it, a quarter turn about it.
        const QPointF kept = mid - QPointF(38, 0);
        harness.touch(TouchPhase::Began, kept + QPointF(80, 0), id);
        for (int step = 1; step <= 30; ++step)
            harness.touch(TouchPhase::Moved, kept + PlaneGeometry::rotatePoint(QPointF(80 + 80 * step / 30.0, 0), 3 * step),
                          id);
        harness.touch(TouchPhase::Ended, kept + QPointF(0, 160), id);

        QVERIFY(isOpen(fixture));
        if (!pinches) {
            QCOMPARE(picture->scale(), 1.0);
            QCOMPARE(picture->rotation(), 0.0);
            return;
        }
        QVERIFY2(picture->scale() > 1.5, qPrintable(QString::number(picture->scale())));
        QVERIFY2(picture->rotation() > 30, qPrintable(QString::number(picture->rotation())));
    }

    void twoFingersOnOnePoint()
    {
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF at = picture->pos();
        touchBoth(fixture.harness, TouchPhase::Began, at, at);
        fixture.harness.touch(TouchPhase::Moved, at + QPointF(20, 0), 2);
        QVERIFY(std::isfinite(picture->scale()) && picture->scale() > 0);
        QVERIFY(std::isfinite(picture->rotation()));
    }

    void aDragPastTheEdges()
    {
        ProductSheetFixture fixture;
        GroupObject *picture = openPicture(fixture);
        QVERIFY(picture);
        const QPointF start = picture->pos();
        drag(fixture.harness, {start, start + QPointF(5000, 5000)});
        const QRectF safe = fixture.harness.stage().safeArea();
        QCOMPARE(picture->pos(), safe.bottomRight());
        // The finger came back: the picture follows from where it stopped.
        const QPointF edge = picture->pos();
        fixture.harness.touch(TouchPhase::Began, edge - QPointF(10, 10));
        fixture.harness.touch(TouchPhase::Moved, edge - QPointF(110, 60));
        QCOMPARE(picture->pos(), edge - QPointF(100, 50));
        QVERIFY(isOpen(fixture));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        ProductSheetFixture fixture(window);
        QVERIFY(openPicture(fixture));
        QVERIFY(fixture.harness.saveScreen(SceneNames::imageViewer));
    }
};

QTEST_MAIN(TestImageViewer)
#include "tst_image_viewer.moc"
