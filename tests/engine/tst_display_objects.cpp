/*
 * Checks where display objects end up on the stage, how groups order and own them, and how texts
 * and images choose their size. Tests build objects with plain new inside a group under the
 * stage's root and do not delete them; removal goes through the group tree and is finished by the
 * engine. Data-driven tests pair a _data function, which fills a table, with a function of the
 * same name, which runs once for each row. Expected rectangles are in stage units, with y growing
 * downwards.
 */
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/testing/test_engine.h"
#include "test_root.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Geometry, stacking, texts and images of display objects.
class TestDisplayObjects : public QObject
{
    Q_OBJECT

private:
    // Made anew before each test function and each data row, then dropped after it, so objects
    // left under the root cannot show up in a later hit test or rendering.
    std::unique_ptr<TestEngine> m_engine;
    GroupObject &root() { return m_engine->stage().root(); }

    // The folder of the path must exist, as saving does not create it. A failed QVERIFY leaves
    // only this helper: the test is marked as failed but its body goes on.
    static void writeImage(const QString &path, QSize size)
    {
        // The pixels of a new QImage are uninitialised until they are filled.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
    }

private Q_SLOTS:
    void init() { m_engine = std::make_unique<TestEngine>(); }
    void cleanup() { m_engine.reset(); }

    void positionIsTheAnchorPoint_data()
    {
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("bounds");
        // The anchor is the fraction of the size that lies left of and above the position. For a
        // 100 by 40 box at (50, 100), 0.5 gives left 50 - 50 = 0 and top 100 - 20 = 80.
        QTest::newRow("centred, 100 wide at x 50: left 0, right 100")
            << QPointF(0.5, 0.5) << 0.0 << 1.0 << QRectF(0, 80, 100, 40);
        QTest::newRow("top left") << QPointF(0, 0) << 0.0 << 1.0 << QRectF(50, 100, 100, 40);
        // With the anchor at 1 the whole box lies before the position: left 50 - 100 = -50, top
        // 100 - 40 = 60.
        QTest::newRow("bottom right") << QPointF(1, 1) << 0.0 << 1.0 << QRectF(-50, 60, 100, 40);
        // The turn swaps the sides to 40 by 100 and the centre stays at (50, 100), so left is 50 -
        // 20 = 30 and top 100 - 50 = 50.
        QTest::newRow("turned a quarter about its centre")
            << QPointF(0.5, 0.5) << 90.0 << 1.0 << QRectF(30, 50, 40, 100);
        QTest::newRow("doubled about its top left") << QPointF(0, 0) << 0.0 << 2.0 << QRectF(50, 100, 200, 80);
    }
    void positionIsTheAnchorPoint()
    {
        QFETCH(QPointF, anchor);
        QFETCH(double, rotation);
        QFETCH(double, scale);
        QFETCH(QRectF, bounds);
        auto *rect = new RectObject(&root(), QSizeF(100, 40));
        rect->setAnchor(anchor.x(), anchor.y());
        rect->setPos(50, 100);
        rect->setRotation(rotation);
        rect->setScale(scale);
        const QRectF actual = rect->stageBounds();
        // An absolute tolerance lets rounding in the turn and the scaling pass, also for an edge
        // expected at 0, where a relative one would leave no room.
        QVERIFY2(qAbs(actual.left() - bounds.left()) < 1e-9 && qAbs(actual.top() - bounds.top()) < 1e-9
                     && qAbs(actual.width() - bounds.width()) < 1e-9 && qAbs(actual.height() - bounds.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(actual.left())
                                .arg(actual.top())
                                .arg(actual.width())
                                .arg(actual.height())));
    }

    // A line starts at its position and reaches as far as its end says from there; its 1-unit
    // stroke widens the bounds by half a unit on each side.
    void aLineSpansFromItsStartByItsEnd_data()
    {
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QSizeF>("size");
        // From x 10 to 110, widened by half a unit at both ends, gives 9.5 to 110.5, which is 101
        // wide. The size leaves the stroke out, so a level line has height 0.
        QTest::newRow("level, 100 long") << QPointF(100, 0) << QRectF(9.5, 19.5, 101, 1) << QSizeF(100, 0);
        QTest::newRow("upright, 30 down") << QPointF(0, 30) << QRectF(9.5, 19.5, 1, 31) << QSizeF(0, 30);
        // The end lies at x 10 - 10 = 0, left of the start, so the bounds begin at -0.5. The size
        // stays positive: 10, not -10.
        QTest::newRow("leftwards and down") << QPointF(-10, 5) << QRectF(-0.5, 19.5, 11, 6) << QSizeF(10, 5);
    }
    void aLineSpansFromItsStartByItsEnd()
    {
        QFETCH(QPointF, end);
        QFETCH(QRectF, bounds);
        QFETCH(QSizeF, size);
        auto *line = new LineObject(&root(), QPointF(10, 20), end);
        QCOMPARE(line->pos(), QPointF(10, 20));
        QCOMPARE(line->end(), end);
        QCOMPARE(line->size(), size);
        QCOMPARE(line->stageBounds(), bounds);
    }

    void childrenSitInTheirGroupAndTheGroupSpansThem()
    {
        auto *group = new GroupObject(&root());
        group->setPos(100, 200);
        auto *first = new RectObject(group, QSizeF(20, 20));
        // Anchored at the top left, so that positions can be added up as corners without taking
        // off half a size.
        first->setAnchor(0, 0);
        auto *second = new RectObject(group, QSizeF(20, 20));
        second->setAnchor(0, 0);
        second->setPos(30, 10);
        // The group's position is added to the child's own: 100 + 30 and 200 + 10.
        QCOMPARE(second->stageBounds(), QRectF(130, 210, 20, 20));
        // The children cover x 0 to 20 and 30 to 50, y 0 to 20 and 10 to 30. The group spans both,
        // gap included: 50 by 30.
        QCOMPARE(group->size(), QSizeF(50, 30));
        group->setOpacity(0.5);
        QCOMPARE(second->effectiveOpacity(), 0.5);
    }

    void insertAndStackingOrder()
    {
        auto *group = new GroupObject(&root());
        auto *a = new RectObject(group, QSizeF(10, 10));
        auto *b = new RectObject(group, QSizeF(10, 10));
        auto *c = new RectObject(group, QSizeF(10, 10));
        // Children are listed from the bottom up, so the newest comes last and toFront moves an
        // object to the end.
        QCOMPARE(group->children(), (QList<DisplayObject *>{a, b, c}));
        a->toFront();
        QCOMPARE(group->children(), (QList<DisplayObject *>{b, c, a}));
        a->toBack();
        QCOMPARE(group->children(), (QList<DisplayObject *>{a, b, c}));
        // Inserting an object the group already holds moves it and does not list it twice: c
        // leaves index 2 and lands at 1, between a and b.
        group->insert(1, c);
        QCOMPARE(group->children(), (QList<DisplayObject *>{a, c, b}));

        // Moving an object into another group takes it out of the first one.
        auto *other = new GroupObject(&root());
        other->insert(b);
        QCOMPARE(group->children(), (QList<DisplayObject *>{a, c}));
        QCOMPARE(b->parentGroup(), other);
        // The stacking is what touches see: the top first.
        QCOMPARE(m_engine->stage().touches().objectsAt(QPointF(0, 0)).front(), b);
    }

    void removingTakesTheChildrenAlong()
    {
        auto *group = new GroupObject(&root());
        // The QPointer turns null when the child is deleted, which shows that removing the group
        // alone also deletes what is in it.
        QPointer<RectObject> child = new RectObject(group, QSizeF(10, 10));
        group->removeSelf();
        group->removeSelf(); // twice is harmless
        QVERIFY(child);      // deleted at the next safe point, not inside the handler that removed it
        // No time passes, yet the step reaches the point where removed objects are deleted. Until
        // then the raw group pointer stays valid, which the second removeSelf relies on.
        m_engine->advance(0);
        QVERIFY(!child);
    }

    void textsMeasureAndWrap()
    {
        TextObject::Style style;
        style.fontSize = 14;
        auto *line = new TextObject(&root(), QStringLiteral("Cuchillo jamonero"), style);
        // Text widths depend on the fonts of the machine, so they are compared with each other and
        // not with fixed numbers.
        QCOMPARE(line->width(), TextObject::measureWidth(line->text(), style));
        QVERIFY(TextObject::measureWidth("Cuchillo", style) < line->width());
        style.fontSize = 28;
        // Twice the font size should give about twice the width; 1.8 leaves room for rounding of
        // the glyph widths. The line itself still has the width it got at size 14.
        QVERIFY(TextObject::measureWidth(line->text(), style) > 1.8 * line->width());

        style.fontSize = 14;
        auto *wrapped = new TextObject(
            &root(), QStringLiteral("A long description that cannot fit on one line of eighty"), style, 80);
        // A wrapped text reports the wrap width as its own, even if its longest line is shorter.
        QCOMPARE(wrapped->width(), 80.0);
        // More than 2.5 lines high means at least three lines. A wrap width of 0 then turns
        // wrapping off and the text is one line again.
        QVERIFY(wrapped->height() > 2.5 * line->height());
        wrapped->setWrapWidth(0);
        QCOMPARE(wrapped->height(), line->height());
        QVERIFY(wrapped->width() > 80);
    }

    // A word wider than the wrap width is drawn past the box; wrapping words never is.
    void wrappedTextsTellTheirOverflow()
    {
        TextObject::Style style;
        style.fontSize = 14;
        auto *words = new TextObject(&root(), QStringLiteral("Aceite de oliva virgen extra"), style, 80);
        QCOMPARE(words->overflowWidth(), 0.0);
        auto *word = new TextObject(&root(), QStringLiteral("Desengrasanteindustrial"), style, 80);
        QVERIFY(word->overflowWidth() > 20);
        // The overflow is the part of the word beyond the box: its unwrapped width less 80, give
        // or take a unit.
        QVERIFY(qAbs(word->overflowWidth() - (TextObject::measureWidth(word->text(), style) - 80)) < 1.0);
        word->setWrapWidth(0);
        QCOMPARE(word->overflowWidth(), 0.0);
    }

    void imagesHaveTheirNaturalSize()
    {
        TestRoot folder;
        const QString path = folder.directories().filePath(Directories::Base::Documents, "logo.png");
        writeImage(path, QSize(60, 30));
        auto *logo = new ImageObject(&root(), path);
        QVERIFY(!logo->isNull());
        QCOMPARE(logo->naturalSize(), QSizeF(60, 30));
        QCOMPARE(logo->size(), QSizeF(60, 30));
        logo->setSize(QSizeF(120, 60));
        QCOMPARE(logo->stageBounds().size(), QSizeF(120, 60));

        auto *missing = new ImageObject(&root(), folder.filePath("nothing.png"));
        // A file that cannot be read gives a null image of size 0 by 0, and the object can still
        // be made and asked.
        QVERIFY(missing->isNull());
        QCOMPARE(missing->size(), QSizeF(0, 0));
    }

    // A picture drawn smaller than it is shows all of it at the size it has now, also after
    // the size changes (it is drawn from a copy made at the size it covers).
    void aShrunkPictureFollowsItsSize()
    {
        TestRoot folder;
        const QString path = folder.directories().filePath(Directories::Base::Documents, "halves.png");
        QDir().mkpath(QFileInfo(path).path());
        // The left half is red and the right half blue, so a sampled point tells which part of the
        // picture was drawn there.
        QImage halves(64, 32, QImage::Format_RGB32);
        halves.fill(Qt::red);
        for (int y = 0; y < 32; ++y)
            for (int x = 32; x < 64; ++x)
                halves.setPixel(x, y, qRgb(0, 0, 255));
        QVERIFY(halves.save(path));
        auto *picture = new ImageObject(&root(), path);
        picture->setAnchor(0, 0);
        picture->setPos(0, 0);
        // Renders the whole stage again on each call, so every sample sees the size set last.
        const auto colourAt = [this](int x, int y) { return QColor(m_engine->stage().renderToImage().pixel(x, y)); };

        picture->setSize(QSizeF(32, 16));
        // At 32 wide the halves meet at x 16; 8 and 24 are the middles of the two, away from
        // pixels blended by the scaling.
        QCOMPARE(colourAt(8, 8), QColor(Qt::red));
        QCOMPARE(colourAt(24, 8), QColor(Qt::blue));
        picture->setSize(QSizeF(16, 8));
        QCOMPARE(colourAt(4, 4), QColor(Qt::red));
        QCOMPARE(colourAt(12, 4), QColor(Qt::blue));
        // x 24 was blue at the former width and now lies outside the 16 wide picture, so nothing
        // of the old drawing may remain.
        QVERIFY(colourAt(24, 4) != QColor(Qt::blue));
    }

    void sharperVariantsServeFinerScreens_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QStringList>("variants");
        QTest::addColumn<int>("drawn");
        QTest::newRow("one pixel a unit: the plain file") << QSize(320, 480) << QStringList{"@2x", "@4x"} << 1;
        QTest::newRow("two pixels a unit: @2x") << QSize(640, 960) << QStringList{"@2x", "@4x"} << 2;
        // Without an exact match the next finer file is taken; the row after it falls back to the
        // finest one there is.
        QTest::newRow("three pixels a unit: @4x") << QSize(960, 1440) << QStringList{"@2x", "@4x"} << 4;
        QTest::newRow("three pixels, no @4x: @2x") << QSize(960, 1440) << QStringList{"@2x"} << 2;
        QTest::newRow("no variants at all") << QSize(960, 1440) << QStringList{} << 1;
    }
    void sharperVariantsServeFinerScreens()
    {
        QFETCH(QSize, window);
        QFETCH(QStringList, variants);
        QFETCH(int, drawn);
        QTemporaryDir folder;
        writeImage(folder.filePath("icon.png"), QSize(16, 8));
        for (const QString &variant : variants) {
            // Reads the single digit after the @, so "@2x" gives 2 and a file of 32 by 16 pixels.
            const int factor = variant.mid(1, 1).toInt();
            writeImage(folder.filePath("icon" + variant + ".png"), QSize(16, 8) * factor);
        }
        // The window size differs by row, so the test needs an engine of its own instead of the
        // shared one.
        TestEngine engine(window);
        auto *icon = new ImageObject(&engine.stage().root(), folder.filePath("icon.png"));
        QCOMPARE(icon->variant(), drawn);
        QCOMPARE(icon->naturalSize(), QSizeF(16, 8)); // the layout never sees the variant
    }
};

QTEST_MAIN(TestDisplayObjects)
#include "tst_display_objects.moc"
