/*
 * Builds icon buttons and title bars on a 320 by 480 stage and checks their geometry, their
 * reaction to touches and, for the disc, the rendered pixels. The pictures come from a resources
 * folder that the fixture sets up, and a test puts its files there before it builds the control
 * that reads them. The first tests take the button alone: the fitted picture, the glyph in its
 * place, the press and the disc. The later ones take the title bar, which places such buttons
 * around its title and keeps touches from what lies beneath.
 */
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "ui/icon_button.h"
#include "ui/title_bar.h"

#include "ui_test_support.h"

#include <QDir>
#include <QImage>

using namespace UiTestSupport;

namespace {

// A kit over a resources folder the test fills, so each picture is exactly what a case needs.
class IconFixture
{
public:
    // The folder is made and put in use before the engine is created from the root's directories.
    // The bar height of 40 and the button size of 24 are the numbers behind the places and sizes
    // expected of the back button.
    IconFixture()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("res/images"));
        m_root.useResources(m_root.filePath(QStringLiteral("res")));
        engine = std::make_unique<TestEngine>(m_root.directories(), QSize(320, 480));
        app.barHeight = 40;
        app.buttonSize = 24;
        app.settings.imgBack = QStringLiteral("images/back.png");
        paint(QStringLiteral("images/back.png"), QSize(64, 64), Qt::black);
    }
    ~IconFixture() { engine.reset(); }

    // Fills the whole picture with one colour, so size and colour are all a test has to reason
    // about. A failed QVERIFY leaves only this helper; the calling test runs on.
    void paint(const QString &name, QSize size, const QColor &colour) const
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(m_root.filePath(QStringLiteral("res/") + name)));
    }
    // Puts raw bytes under a picture's name, for a file that exists but cannot be read as a
    // picture.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_root.filePath(QStringLiteral("res/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    GroupObject &root() const { return engine->stage().root(); }

    // The engine is declared last and reset first, so it goes while the folder and the app state
    // it was used with still exist.
    TestRoot m_root;
    AppState app;
    std::unique_ptr<TestEngine> engine;
};

// The window pixels that show `area` of the stage.
QRect pixelsOf(const Stage &stage, const QRectF &area)
{
    // Stage coordinates need not start at the window's corner, so the screen's top left is taken
    // off before scaling. toAlignedRect() rounds outwards, so a pixel partly covered by the area
    // belongs to it.
    return QRectF((area.topLeft() - stage.screen().topLeft()) * stage.scale(), area.size() * stage.scale())
        .toAlignedRect();
}

// How many pixels of `image` inside `area` are near `colour`.
int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int near = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= here. The area
    // must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added up, and a sum below 60 counts as near, which
            // lets slight blending pass. White and the bar colour (17, 81, 152) differ by 238 +
            // 174 + 103 = 515, so neither is taken for the other.
            const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                + std::abs(pixel.blue() - colour.blue());
            near += distance < 60 ? 1 : 0;
        }
    }
    return near;
}

} // namespace

// Each test builds its own IconFixture, so no picture or setting passes from one row to the next.
class TestIconButton : public QObject
{
    Q_OBJECT

private slots:
    // The picture fits the square's share whatever its shape, never stretched to it.
    void picturesKeepTheirProportions_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<double>("share");
        QTest::addColumn<QSizeF>("shown");
        // The square has a side of 40 times the share. 80 by 40 shrinks by 40 / 80 to 40 by 20; at
        // 0.7 the side is 28, and 20 by 80 shrinks by 28 / 80 to 7 by 28.
        QTest::newRow("square, whole") << QSize(64, 64) << 1.0 << QSizeF(40, 40);
        QTest::newRow("wide, whole") << QSize(80, 40) << 1.0 << QSizeF(40, 20);
        QTest::newRow("tall, at 70 %") << QSize(20, 80) << 0.7 << QSizeF(7, 28);
    }
    void picturesKeepTheirProportions()
    {
        QFETCH(QSize, natural);
        QFETCH(double, share);
        QFETCH(QSizeF, shown);
        IconFixture f;
        f.paint(QStringLiteral("images/icon.png"), natural, Qt::black);
        auto *button = new IconButton(&f.root(), *f.engine, QRectF(10, 10, 40, 40),
                                      {.image = QStringLiteral("images/icon.png"), .pictureShare = share}, {});
        QVERIFY(button->picture());
        QCOMPARE(button->picture()->size(), shown);
        // The button runs from 10 to 50 both ways, so a picture of any shape must be centred on
        // 30, 30.
        QCOMPARE(button->picture()->stageBounds().center(), QPointF(30, 30));
    }

    // An edition's picture that is missing or not a picture leaves the glyph, so the control
    // stays there to be pressed.
    void unreadablePictureLeavesTheGlyph_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("glyph");
        // Empty bytes mean that no file is written, and the word "png" asks the test to paint a
        // real picture; other bytes go into the file as they are.
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("not a picture") << QByteArray("<html>404</html>") << true;
        QTest::newRow("a picture") << QByteArray("png") << false;
    }
    void unreadablePictureLeavesTheGlyph()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, glyph);
        IconFixture f;
        if (bytes == "png")
            f.paint(QStringLiteral("images/icon.png"), QSize(16, 16), Qt::black);
        else if (!bytes.isEmpty())
            f.write(QStringLiteral("images/icon.png"), bytes);
        int pressed = 0;
        auto *button = new IconButton(&f.root(), *f.engine, QRectF(100, 100, 40, 40),
                                      {.image = QStringLiteral("images/icon.png"), .fallback = QStringLiteral("+")},
                                      [&pressed] { ++pressed; });
        QCOMPARE(button->showsFallback(), glyph);
        QCOMPARE(textsIn(f.root()), glyph ? QStringList{QStringLiteral("+")} : QStringList());
        // The press must work the same with the picture and with the glyph.
        tapAt(*f.engine, QPointF(120, 120));
        QCOMPARE(pressed, 1);
    }

    // It acts once, as a touch that began on it ends on it; never on the press alone.
    void actsWhenTheTouchEndsOnIt_data()
    {
        QTest::addColumn<QPointF>("began");
        QTest::addColumn<QPointF>("ended");
        QTest::addColumn<bool>("acts");
        // The button covers 100 to 140 both ways, so x = 200 and x = 60 are clearly off it.
        QTest::newRow("begins and ends on it") << QPointF(110, 110) << QPointF(125, 128) << true;
        QTest::newRow("slides off before it ends") << QPointF(110, 110) << QPointF(200, 110) << false;
        QTest::newRow("begins beside it") << QPointF(60, 110) << QPointF(110, 110) << false;
    }
    void actsWhenTheTouchEndsOnIt()
    {
        QFETCH(QPointF, began);
        QFETCH(QPointF, ended);
        QFETCH(bool, acts);
        IconFixture f;
        f.paint(QStringLiteral("images/icon.png"), QSize(16, 16), Qt::black);
        int pressed = 0;
        new IconButton(&f.root(), *f.engine, QRectF(100, 100, 40, 40), {.image = QStringLiteral("images/icon.png")},
                       [&pressed] { ++pressed; });
        TouchDispatcher &touches = f.engine->stage().touches();
        // The phases are sent one by one, where a tap would hide the moment between them: after
        // Began alone nothing may have happened yet.
        touches.touch(TouchPhase::Began, began);
        QCOMPARE(pressed, 0);
        // The move goes before the end, as with a real finger, so the button learns that the touch
        // has left it.
        touches.touch(TouchPhase::Moved, ended);
        touches.touch(TouchPhase::Ended, ended);
        QCOMPARE(pressed, acts ? 1 : 0);
    }

    // A white icon on a white row: without its disc nothing of it shows, on the disc it does.
    void discKeepsALightIconSeenOnALightRow_data()
    {
        QTest::addColumn<bool>("disc");
        QTest::newRow("bare") << false;
        QTest::newRow("on a disc") << true;
    }
    void discKeepsALightIconSeenOnALightRow()
    {
        QFETCH(bool, disc);
        IconFixture f;
        f.paint(QStringLiteral("images/menu.png"), QSize(16, 16), Qt::white);
        // White ground over the whole stage, added before the button so that it lies beneath.
        auto *row = new RectObject(&f.root(), QSizeF(320, 480));
        row->setAnchor(0, 0);
        row->setFillColor(Qt::white);
        const QColor barColour(17, 81, 152);
        // Half of the 40 square is 20, so the icon covers 110 to 130. The area examined below, 115
        // to 125, stays 5 inside it, away from its edges.
        IconButton::Look look{.image = QStringLiteral("images/menu.png"), .pictureShare = 0.5};
        if (disc)
            look.disc = barColour;
        new IconButton(&f.root(), *f.engine, QRectF(100, 100, 40, 40), look, {});
        const QImage shown = f.engine->stage().renderToImage();
        const QRect button = pixelsOf(f.engine->stage(), QRectF(100, 100, 40, 40));
        const QRect icon = pixelsOf(f.engine->stage(), QRectF(115, 115, 10, 10));
        // White in both rows. On the bare row that is just what makes the icon impossible to tell
        // from its ground, so it is the disc's colour around it that makes the difference.
        QCOMPARE(pixelsNear(shown, icon, Qt::white), icon.width() * icon.height());
        QCOMPARE(pixelsNear(shown, button, barColour) > 0, disc);
    }

    // Every back is the edition's one picture with the id "back"; an edition without a readable
    // one still gets a back to press.
    void backIsTheEditionsPicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("glyph");
        QTest::newRow("the edition's back") << QStringLiteral("images/back.png") << false;
        // No test paints this file, so the bar has to fall back to the glyph.
        QTest::newRow("an edition's missing back") << QStringLiteral("images/none.png") << true;
    }
    void backIsTheEditionsPicture()
    {
        QFETCH(QString, image);
        QFETCH(bool, glyph);
        IconFixture f;
        f.app.settings.imgBack = image;
        int backs = 0;
        // The point is the button's centre and the bar height its side: 24 - 20 = 4 and 20 - 20 =
        // 0 give the place 4, 0, 40, 40.
        IconButton *back = TitleBar::addBack(f.root(), *f.engine, f.app, QPointF(24, 20), [&backs] { ++backs; });
        QCOMPARE(back->id(), QStringLiteral("back"));
        QCOMPARE(back->showsFallback(), glyph);
        if (!glyph) {
            QVERIFY(back->picture()->sourcePath().endsWith(image));
            QCOMPARE(back->picture()->size(), QSizeF(f.app.buttonSize, f.app.buttonSize));
        }
        QCOMPARE(IconButton::placeOf(back), QRectF(4, 0, 40, 40));
        // Off the 24 wide picture, which ends at x = 36 and y = 32, but inside the 40 square: the
        // whole place can be pressed, not just the picture.
        tapAt(*f.engine, QPointF(40, 35));
        QCOMPARE(backs, 1);
    }

    // The title, however long, keeps clear of the buttons on both sides; a centred one stays
    // centred on the bar.
    void titleKeepsClearOfTheButtons_data()
    {
        QTest::addColumn<int>("rightButtons");
        QTest::addColumn<bool>("fromTheLeft");
        QTest::newRow("centred, no right button") << 0 << false;
        QTest::newRow("centred, three right buttons") << 3 << false;
        QTest::newRow("from the left, two right buttons") << 2 << true;
    }
    void titleKeepsClearOfTheButtons()
    {
        QFETCH(int, rightButtons);
        QFETCH(bool, fromTheLeft);
        IconFixture f;
        f.paint(QStringLiteral("images/icon.png"), QSize(16, 16), Qt::black);
        TitleBar::Contents contents;
        // Gives the bar a back button, whose place is compared with the title's below.
        contents.onBack = [] {};
        // Far too long for a bar of 320, so the title has to give way to the buttons.
        contents.title = QStringLiteral("Base imponible de los documentos comerciales del cliente");
        if (fromTheLeft)
            contents.titleLeft = 60;
        for (int at = 0; at < rightButtons; ++at)
            contents.right.append({QStringLiteral("b%1").arg(at), QStringLiteral("images/icon.png"), [] {}});
        const QRectF bar(0, 0, 320, f.app.barHeight);
        const TitleBar::Drawn drawn = TitleBar::add(f.root(), *f.engine, f.app, bar, contents);
        QVERIFY(drawn.title);
        const QRectF title = drawn.title->stageBounds();
        // A title cut down to nothing would keep clear of the buttons as well, so some text has to
        // remain.
        QVERIFY(!drawn.title->text().isEmpty());
        QVERIFY(!title.intersects(IconButton::placeOf(drawn.back)));
        QCOMPARE(drawn.right.size(), rightButtons);
        for (const IconButton *button : drawn.right) {
            // The buttons must not win room for the title by leaving the bar.
            QVERIFY(bar.contains(IconButton::placeOf(button)));
            QVERIFY2(!title.intersects(IconButton::placeOf(button)), qPrintable(button->id()));
        }
        // A title from the left starts exactly where it was told to. A centred one may be off by
        // less than one unit, which leaves room for rounding.
        if (fromTheLeft)
            QCOMPARE(title.left(), 60.0);
        else
            QVERIFY(std::abs(title.center().x() - bar.center().x()) < 1);
    }

    // A touch on the bar beside its buttons stops there: what lies beneath never reacts.
    void barTakesTheTouchesOnIt()
    {
        IconFixture f;
        int beneath = 0;
        // Covers the whole stage and is added before the bar, so it gets whatever touch the bar
        // lets through; counting Ended alone makes one tap count once.
        auto *under = new RectObject(&f.root(), QSizeF(320, 480));
        under->setAnchor(0, 0);
        under->setTouchHandler([&beneath](const TouchEvent &event) {
            beneath += event.phase == TouchPhase::Ended ? 1 : 0;
            return true;
        });
        TitleBar::add(f.root(), *f.engine, f.app, QRectF(0, 0, 320, 40),
                      {.onBack = [] {}, .title = QStringLiteral("T")});
        // The middle of the bar, away from the back button at its left end.
        tapAt(*f.engine, QPointF(160, 20));
        QCOMPARE(beneath, 0);
        // Below the bar the same object must react, which shows that the 0 above came from the bar
        // and not from a handler that never runs.
        tapAt(*f.engine, QPointF(160, 200));
        QCOMPARE(beneath, 1);
    }
};

QTEST_MAIN(TestIconButton)
#include "tst_icon_button.moc"
