#pragma once

#include "app/app_state.h"

#include <QEasingCurve>

#include <functional>
#include <optional>

// What the image grid's scroll-to-row needs of a table view. The catalogue's table view (or
// an adapter over it) implements it.
class ScrollableRows
{
public:
    virtual ~ScrollableRows() = default;
    virtual int rowCount() const = 0;
    virtual double rowHeight(int row) const = 0; // rows count from 1
    // The height of all rows together, at least the visible height.
    virtual double scrollHeight() const = 0;
    virtual double visibleHeight() const = 0;
    // Moves the content to the vertical offset (0 at the top, negative further down) over
    // `durationMs` with `easing`, then calls `finished` (when set).
    virtual void moveContentTo(double offset, int durationMs, const QEasingCurve &easing,
                               std::function<void()> finished) = 0;
    virtual void setLastScrolledRow(int row) = 0;
};

namespace GridScroll {

// The offset that shows `row` first, from row heights alone (every row above it is taken to be
// as tall as it), held so that the last row ends no lower than the bottom of the view and never
// above 0. None when the table has no such row.
std::optional<double> offsetForRow(const ScrollableRows &table, int row);

// scrollToIndexCatalegImatges: scrolls to offsetForRow() with an ease-out curve over
// `durationMs` (0: at once), publishes the offset as app.tableViewPosition and remembers the
// row. A row the table lacks changes nothing, not even tableViewPosition.
void scrollToRow(ScrollableRows &table, AppState &app, int row, int durationMs = 0,
                 std::function<void()> finished = {});

} // namespace GridScroll
