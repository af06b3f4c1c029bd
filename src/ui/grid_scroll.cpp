/*
 * Works out how far a table's content must move to show a given row, and starts that move.
 * offsetForRow() reads the table only through the ScrollableRows interface; scrollToRow() then
 * stores the offset in the AppState and passes it on to the table. TableViewRows adapts a
 * TableView to that interface.
 */
#include "ui/grid_scroll.h"

#include "engine/widgets/table_view.h"

#include <cmath>

namespace {

const char lastScrolledRowProperty[] = "lastScrolledRow";

} // namespace

int TableViewRows::rowCount() const
{
    return m_table.rowCount();
}

double TableViewRows::rowHeight(int row) const
{
    // Rows here count from 1 and the table's options from 0, hence row - 1.
    return row >= 1 && row <= rowCount() ? m_table.rowOptions(row - 1).height : 0.0;
}

double TableViewRows::scrollHeight() const
{
    return m_table.scrollSize().height();
}

double TableViewRows::visibleHeight() const
{
    return m_table.size().height();
}

void TableViewRows::moveContentTo(double offset, int durationMs, const QEasingCurve &, std::function<void()> finished)
{
    m_table.scrollTo(QPointF(m_table.contentOffset().x(), offset), durationMs, std::move(finished));
}

void TableViewRows::setLastScrolledRow(int row)
{
    m_table.setProperty(lastScrolledRowProperty, row);
}

int TableViewRows::lastScrolledRow(const TableView &table)
{
    // A table without the property gives 0, which is no row number.
    return table.property(lastScrolledRowProperty).toInt();
}

namespace GridScroll {

std::optional<double> offsetForRow(const ScrollableRows &table, int row)
{
    if (row < 1 || row > table.rowCount())
        return std::nullopt;
    double offset = -table.rowHeight(row) * (row - 1);
    const double visible = table.visibleHeight();
    const double scroll = table.scrollHeight();
    // With ten rows of 100 and a visible height of 300, row 9 gives -800; 800 + 300 passes 1000,
    // so the offset becomes -700.
    if (std::abs(offset) + visible > scroll)
        offset = -(scroll - visible);
    if (offset >= 0)
        offset = 0; // also turns row 1's -0 into 0
    return offset;
}

void scrollToRow(ScrollableRows &table, AppState &app, int row, int durationMs, std::function<void()> finished)
{
    const std::optional<double> offset = offsetForRow(table, row);
    if (!offset)
        return;
    app.tableViewPosition = *offset;
    table.moveContentTo(*offset, std::max(0, durationMs), QEasingCurve(QEasingCurve::OutQuad), std::move(finished));
    table.setLastScrolledRow(row);
}

} // namespace GridScroll
