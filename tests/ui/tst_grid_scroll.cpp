/*
 * Scrolls a real table to a numbered row and checks that three records of the move agree: the
 * position published in the app state, the table's own offset and the row remembered for that
 * table. Rows count from 1 and offsets run from 0 downwards into the negative. One test covers
 * where a move ends, the other how a timed move gets there.
 */
#include "engine/widgets/table_view.h"
#include "ui/grid_scroll.h"

#include "ui_test_support.h"

using namespace UiTestSupport;

namespace {

// Rows share one height, so the top of row n lies at (n - 1) * rowHeight.
TableView *makeTable(UiFixture &fixture, int rows, double rowHeight, double viewHeight)
{
    ScrollView::Options options;
    options.size = QSizeF(300, viewHeight);
    auto *table = new TableView(&fixture.engine->stage().root(), *fixture.engine, options);
    TableRowOptions row;
    row.height = rowHeight;
    for (int index = 0; index < rows; ++index)
        table->insertRow(row);
    return table;
}

} // namespace

class TestGridScroll : public QObject
{
    Q_OBJECT

private slots:
    void scrollsToTheRowsOffset_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("offset"); // 123 = unchanged (the position set before)

        QTest::newRow("first row at the top") << 20 << 100.0 << 450.0 << 1 << 0.0;
        // (5 - 1) * 100 = 400 above the view's top.
        QTest::newRow("middle row") << 20 << 100.0 << 450.0 << 5 << -400.0;
        // The content is 20 * 100 = 2000 high and the view 450, so -1550 is the furthest offset.
        // Row 20 would need -1900 and is held there, as is row 18 with its -1700.
        QTest::newRow("last row ends at the bottom") << 20 << 100.0 << 450.0 << 20 << -1550.0;
        QTest::newRow("near the end held at the bottom") << 20 << 100.0 << 450.0 << 18 << -1550.0;
        QTest::newRow("exactly filling to the bottom") << 20 << 100.0 << 450.0 << 16 << -1500.0;
        QTest::newRow("past the last row changes nothing") << 20 << 100.0 << 450.0 << 21 << 123.0;
        QTest::newRow("row 0 changes nothing") << 20 << 100.0 << 450.0 << 0 << 123.0;
        // Content of 300 in a view of 450 cannot scroll, yet row 3 exists: 0 is published and the
        // row is remembered.
        QTest::newRow("fewer rows than the view") << 3 << 100.0 << 450.0 << 3 << 0.0;
        QTest::newRow("no rows at all") << 0 << 100.0 << 450.0 << 1 << 123.0;
    }
    void scrollsToTheRowsOffset()
    {
        QFETCH(int, rows);
        QFETCH(double, rowHeight);
        QFETCH(double, viewHeight);
        QFETCH(int, target);
        QFETCH(double, offset);

        UiFixture fixture;
        TableView *table = makeTable(fixture, rows, rowHeight, viewHeight);
        TableViewRows grid(*table);
        // No scroll yields a positive offset, so 123 still standing proves that nothing was
        // written.
        fixture.app.tableViewPosition = 123;
        GridScroll::scrollToRow(grid, fixture.app, target);
        fixture.engine->advance(1);

        QCOMPARE(fixture.app.tableViewPosition, offset);
        const bool moved = offset != 123.0;
        QCOMPARE(table->contentOffset().y(), moved ? offset : 0.0);
        // The row asked for is remembered even when the offset was held: 18, not the row at the
        // top.
        QCOMPARE(TableViewRows::lastScrolledRow(*table), moved ? target : 0);
    }

    void timedMoveEasesOutAndCallsBack()
    {
        UiFixture fixture;
        TableView *table = makeTable(fixture, 20, 100, 450);
        TableViewRows grid(*table);
        bool ended = false;
        // Half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, -300 of -400. The callback may come
        // only at the end.
        GridScroll::scrollToRow(grid, fixture.app, 5, 300, [&] { ended = true; });
        QCOMPARE(fixture.app.tableViewPosition, -400.0); // published at once
        fixture.engine->advance(150);
        // Ease-out: three quarters of the way at half the time.
        QCOMPARE(table->contentOffset().y(), -300.0);
        QVERIFY(!ended);
        fixture.engine->advance(150);
        QCOMPARE(table->contentOffset().y(), -400.0);
        QVERIFY(ended);
    }
};

QTEST_MAIN(TestGridScroll)
#include "tst_grid_scroll.moc"
