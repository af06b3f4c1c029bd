/*
 * Exercises a 320 x 400 table that builds row objects only for what is in view. The row renderer
 * logs each index it is asked to draw and the touch handler logs phase and index, so the tests can
 * tell which rows were built, how often and in what order, besides asking the table itself. Scroll
 * offsets are negative: content y 4000 at the top of the view is an offset of -4000. Most
 * expectations follow from rows 40 high, ten of which fill the view. init() builds engine and
 * table afresh, and timed scrolling moves only when the engine is advanced.
 */
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/text_object.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/table_view.h"

#include <QtTest>

// Table views draw only the rows in sight, tell each renderer and touch which row it is, pin
// category headings, delete rows and scroll to a row on the virtual clock.
class TestTableView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    // Set by make() for each run, as the engine it was built on is dropped in cleanup().
    TableView *m_table = nullptr;
    QList<int> m_rendered; // every renderer call, in order
    QStringList m_touches;

    TouchDispatcher &touches() { return m_engine->stage().touches(); }

    // A 320 x 400 table at the stage's top-left.
    void make()
    {
        ScrollView::Options options;
        options.size = QSizeF(320, 400);
        m_table = new TableView(&m_engine->stage().root(), *m_engine, options);
        // The label becomes a child of the row, which is where labelOf() finds it again. Rows
        // inserted without a "name" get an empty text.
        m_table->setRowRenderer([this](TableRow &row) {
            m_rendered << row.index();
            auto *label = new TextObject(&row, row.params().value("name").toString(), {});
            label->setPos(100, row.height() / 2);
        });
        m_table->setRowTouchHandler([this](const RowTouchEvent &event) {
            // Indexed by the enum's value, so the words must stay in the order of the touch
            // phases.
            static const char *phases[] = {"press", "release", "cancel"};
            m_touches << QStringLiteral("%1 %2").arg(phases[int(event.phase)]).arg(event.index);
        });
    }

    // Names count from 0 in each call, so they match the row indices only when the table was empty
    // before.
    void fill(int rows, double height = 40.0)
    {
        for (int index = 0; index < rows; ++index) {
            TableRowOptions options;
            options.height = height;
            options.params = {{"name", QStringLiteral("row %1").arg(index)}};
            m_table->insertRow(options);
        }
    }

    // Reads what was drawn, not the row's params, so it can show a label that is out of date.
    // Gives an empty string for a row that is not rendered.
    QString labelOf(int index) const
    {
        TableRow *row = m_table->renderedRow(index);
        if (!row)
            return {};
        for (DisplayObject *child : row->children()) {
            if (auto *text = qobject_cast<TextObject *>(child))
                return text->text();
        }
        return {};
    }

    // Both ends are included: range(0, 9) has ten entries.
    static QList<int> range(int from, int to)
    {
        QList<int> indices;
        for (int index = from; index <= to; ++index)
            indices << index;
        return indices;
    }

private Q_SLOTS:
    // make() needs the engine, so it comes last.
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        m_rendered.clear();
        m_touches.clear();
        make();
    }
    void cleanup() { m_engine.reset(); }

    void twentyThousandRowsDrawOnlyThoseInSight()
    {
        fill(20000);
        // Row 10 starts at 400, exactly on the bottom edge, and does not count as in sight.
        QCOMPARE(m_table->renderedRows(), range(0, 9));
        QCOMPARE(m_rendered, range(0, 9));
        m_rendered.clear();
        m_table->scrollTo({0, -4000});
        QCOMPARE(m_table->renderedRows(), range(100, 109));
        QCOMPARE(m_rendered, range(100, 109));
        QCOMPARE(labelOf(104), QString("row 104"));
        // Half a row off: the row cut at the top and the one cut at the bottom both show.
        m_table->scrollTo({0, -4020});
        // The view covers 4020 to 4420: row 100 ends at 4040 and row 110 starts at 4400, so eleven
        // rows show.
        QCOMPARE(m_table->renderedRows(), range(100, 110));
        m_table->scrollToIndex(19999);
        // Row 19999 starts at 799960, but the scroll stops where the content ends at the bottom of
        // the view, at 799600.
        QCOMPARE(m_table->contentOffset().y(), -(20000 * 40.0 - 400));
        QCOMPARE(m_table->renderedRows(), range(19990, 19999));
    }

    void rowsOfTheirOwnHeights()
    {
        for (int index = 0; index < 50; ++index) {
            TableRowOptions options;
            options.height = index % 2 ? 50 : 30;
            m_table->insertRow(options);
        }
        // Rows 0 to 6 lie above: four even ones of 30 and three odd ones of 50, 270 in all.
        QCOMPARE(m_table->rowTop(7), 4 * 30.0 + 3 * 50.0);
        m_table->scrollToIndex(7);
        QCOMPARE(m_table->contentOffset().y(), -270.0);
        // In sight from y 270 to 670: rows 7 (50 high) to 16, which starts at 640.
        QCOMPARE(m_table->renderedRows(), range(7, 16));
    }

    void touchesNameTheirRow_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<QList<QPointF>>("path");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("tap on the second row")
            << 0.0 << QList<QPointF>{{160, 60}, {160, 60}} << QStringList{"press 1", "release 1"};
        // Content y is 4010 + 15 = 4025, in row 100 (4000 to 4040). The finger drifts by 2 and 3
        // on the way, too little to turn the tap into a drag.
        QTest::newRow("tap on a scrolled list")
            << -4010.0 << QList<QPointF>{{160, 15}, {162, 18}} << QStringList{"press 100", "release 100"};
        // y 200 is the top of row 5. Once the drag has cancelled the touch, lifting the finger
        // brings no release.
        QTest::newRow("a drag cancels the touch")
            << 0.0 << QList<QPointF>{{160, 200}, {160, 150}, {160, 100}} << QStringList{"press 5", "cancel 5"};
    }
    void touchesNameTheirRow()
    {
        QFETCH(double, offset);
        QFETCH(QList<QPointF>, path);
        QFETCH(QStringList, expected);
        fill(20000);
        m_table->scrollTo({0, offset});
        touches().touch(TouchPhase::Began, path.first());
        // The first point starts the touch and the last is used twice, as a move and as the lift.
        for (const QPointF &point : path.mid(1))
            touches().touch(TouchPhase::Moved, point);
        touches().touch(TouchPhase::Ended, path.last());
        QCOMPARE(m_touches, expected);
    }

    void pressedRowShowsItsPressColour()
    {
        TableRowOptions options;
        options.color = Qt::white;
        options.pressedColor = QColor(204, 204, 204);
        m_table->insertRow(options);
        // Renders the stage anew on each call, so a colour is read as it stands at that moment.
        const auto colourAt = [this](int y) { return QColor(m_engine->stage().renderToImage().pixel(5, y)); };
        QCOMPARE(colourAt(20), QColor(Qt::white));
        touches().touch(TouchPhase::Began, {160, 20});
        QCOMPARE(colourAt(20), QColor(204, 204, 204));
        touches().touch(TouchPhase::Ended, {160, 20});
        QCOMPARE(colourAt(20), QColor(Qt::white));
    }

    // The separator is the row's bottom pixel line from edge to edge, level, and nothing above it.
    void aRowsSeparatorRunsLevelAlongItsBottomEdge()
    {
        TableRowOptions options;
        options.color = Qt::white;
        options.lineColor = QColor(0, 0, 255);
        m_table->insertRow(options);
        const QImage image = m_engine->stage().renderToImage();
        // Near both ends and in the middle: a line that slanted by a pixel would miss y 39 at one
        // of them.
        for (const int x : {1, 160, 318}) {
            QCOMPARE(QColor(image.pixel(x, 39)), QColor(0, 0, 255));
            QCOMPARE(QColor(image.pixel(x, 38)), QColor(Qt::white));
            QCOMPARE(QColor(image.pixel(x, 20)), QColor(Qt::white));
        }
    }

    void categoryHeadingSticksUntilTheNextPushesIt_data()
    {
        QTest::addColumn<double>("scrolled");
        QTest::addColumn<int>("heading");
        QTest::addColumn<double>("headingY");
        // Headings at rows 0 and 21 (content y 0 and 840), 40 high, 20 rows after each.
        QTest::newRow("at the top") << 0.0 << 0 << 0.0;
        QTest::newRow("scrolled within the first section") << 200.0 << 0 << 200.0;
        // The next heading starts at 840, so the pinned one must end there: 840 - 40 = 800, which
        // leaves its upper 20 units above the view.
        QTest::newRow("pushed up by the next heading") << 820.0 << 0 << 800.0;
        QTest::newRow("the next section") << 1000.0 << 21 << 1000.0;
    }
    void categoryHeadingSticksUntilTheNextPushesIt()
    {
        QFETCH(double, scrolled);
        QFETCH(int, heading);
        QFETCH(double, headingY);
        // A category row takes index 0 of its section and 20 plain rows follow, so the second
        // heading is row 21, at 21 * 40 = 840.
        for (int section = 0; section < 3; ++section) {
            TableRowOptions category;
            category.kind = RowKind::Category;
            m_table->insertRow(category);
            fill(20);
        }
        m_table->scrollTo({0, -scrolled});
        TableRow *row = m_table->renderedRow(heading);
        QVERIFY(row);
        QVERIFY(row->isCategory());
        // A row's y is in content units, so a heading pinned to the top of the view has the
        // scrolled distance as its y.
        QCOMPARE(row->y(), headingY);
        // A touch at the top of the view lands on the heading, over the row beneath it.
        touches().touch(TouchPhase::Began, {160, headingY - scrolled + 25});
        // For the pushed heading the touch is at 800 - 820 + 25 = 5, within the 20 units still
        // showing.
        QCOMPARE(m_touches, QStringList{QStringLiteral("press %1").arg(heading)});
    }

    void deletedRowsTakeTheirParamsAlong()
    {
        fill(6);
        m_rendered.clear();
        // Unsorted, with a duplicate and an index past the end. The indices all mean the rows as
        // they were before the call: 1 and 3 go, and removing 1 must not make 3 hit the row named
        // "row 4".
        m_table->deleteRows({3, 1, 3, 99});
        QCOMPARE(m_table->rowCount(), 4);
        QCOMPARE(m_rendered, range(0, 3));
        const QStringList labels{labelOf(0), labelOf(1), labelOf(2), labelOf(3)};
        QCOMPARE(labels, (QStringList{"row 0", "row 2", "row 4", "row 5"}));
        QCOMPARE(m_table->rowTop(3), 120.0);
    }

    void deletingTheEndOfAScrolledListPullsItBack()
    {
        fill(100);
        m_table->scrollToIndex(90);
        m_table->deleteRows(range(20, 99));
        // The 20 rows left are 800 high, so the old offset of -3600 lies past the end and is
        // pulled back to -(800 - 400) = -400.
        QCOMPARE(m_table->contentOffset().y(), -(20 * 40.0 - 400));
        m_table->deleteAllRows();
        QCOMPARE(m_table->rowCount(), 0);
        QVERIFY(m_table->renderedRows().isEmpty());
        // Content shorter than the view has nowhere to scroll, so the offset returns to 0.
        QCOMPARE(m_table->contentOffset().y(), 0.0);
    }

    void reloadDrawsTheRowsInSightAgain()
    {
        fill(100);
        m_table->scrollToIndex(50);
        m_rendered.clear();
        m_table->rowParams(52)["name"] = QStringLiteral("changed");
        // Changing the params redraws nothing by itself; the old label stays until reloadData().
        QCOMPARE(labelOf(52), QString("row 52"));
        m_table->reloadData();
        QCOMPARE(m_rendered, range(50, 59));
        QCOMPARE(labelOf(52), QString("changed"));
    }

    void resizedTableDrawsItsRowsAnew()
    {
        fill(100);
        m_rendered.clear();
        m_table->setSize({200, 200});
        // At a height of 200 five rows fit. They are rendered again although they were already in
        // sight, because their width has changed too.
        QCOMPARE(m_rendered, range(0, 4));
        QCOMPARE(m_table->renderedRows(), range(0, 4));
        QCOMPARE(m_table->renderedRow(0)->size(), QSizeF(200, 40));
    }

    void scrollToIndexWithTimeRunsOnTheVirtualClock()
    {
        fill(20000);
        int completions = 0;
        m_table->scrollToIndex(500, 400, [&] { ++completions; });
        m_engine->advance(200);
        const double partway = m_table->contentOffset().y();
        // Only bounds are checked, as the position halfway through depends on how the motion is
        // eased.
        QVERIFY2(partway < 0 && partway > -20000, qPrintable(QString::number(partway)));
        // The rows follow the scroll while it runs: at an offset of -10010 the first would be
        // int(250.25) = 250.
        QCOMPARE(m_table->renderedRows().first(), int(-partway / 40));
        QCOMPARE(completions, 0);
        m_engine->advance(200);
        QCOMPARE(m_table->contentOffset().y(), -20000.0);
        QCOMPARE(m_table->renderedRows(), range(500, 509));
        QCOMPARE(completions, 1);
        m_table->scrollToIndex(20000, 100); // no such row: nothing moves
        m_engine->advance(200);
        QCOMPARE(m_table->contentOffset().y(), -20000.0);
    }
};

QTEST_MAIN(TestTableView)
#include "tst_table_view.moc"
