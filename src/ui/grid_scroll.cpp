#include "ui/grid_scroll.h"

#include <cmath>

namespace GridScroll {

std::optional<double> offsetForRow(const ScrollableRows &table, int row)
{
    if (row < 1 || row > table.rowCount())
        return std::nullopt;
    double offset = -table.rowHeight(row) * (row - 1);
    const double visible = table.visibleHeight();
    const double scroll = table.scrollHeight();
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
