#pragma once

#include "app/app_state.h"

#include <QEasingCurve>

#include <functional>
#include <optional>

class TableView;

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

// The engine's table view as ScrollableRows. The last scrolled-to row is kept on the table
// itself (its property "lastScrolledRow"), so it lasts as long as the table does.
class TableViewRows : public ScrollableRows
{
public:
    explicit TableViewRows(TableView &table)
        : m_table(table)
    {
    }

    int rowCount() const override;
    double rowHeight(int row) const override;
    double scrollHeight() const override;
    double visibleHeight() const override;
    // The table's own timed scroll eases out quadratically, as the grid asks.
    void moveContentTo(double offset, int durationMs, const QEasingCurve &easing,
                       std::function<void()> finished) override;
    void setLastScrolledRow(int row) override;
    static int lastScrolledRow(const TableView &table);

private:
    TableView &m_table;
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
