/*
 * Keeps the options of all rows in a plain list but builds a TableRow only for those in view and
 * the pinned heading. Each insertion, deletion, reload or scroll movement ends in layOutRows(),
 * which removes rows that left the view, builds the ones that entered it through the renderer, and
 * places them. Row tops are running sums of heights, worked out lazily up to m_topsValidUpTo, and
 * visible rows are found by binary search over them. Touches are matched to a built row and
 * reported by index, alongside the scroll view's own handling.
 */
#include "engine/widgets/table_view.h"

#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/display/shape_objects.h"

#include <algorithm>
#include <set>

TableRow::TableRow(TableView &table, int index)
    : GroupObject(&table.content())
    , m_table(table)
    , m_index(index)
{
    // The row copies nothing from its options: it looks them up in the table by index, so it must
    // be dropped as soon as that index stops meaning the same row.
    const TableRowOptions &options = table.rowOptions(index);
    const QSizeF own = size();
    m_background = new RectObject(this, own);
    m_background->setAnchor(0, 0);
    m_background->setFillColor(options.color);
    if (options.lineColor.alpha() > 0) {
        m_line = new LineObject(this, QPointF(0, own.height() - 0.5), QPointF(own.width(), 0));
        m_line->setStroke(options.lineColor, 1.0);
    }
}

QSizeF TableRow::size() const
{
    return {m_table.size().width(), m_table.rowOptions(m_index).height};
}

bool TableRow::isCategory() const
{
    return m_table.rowOptions(m_index).kind == RowKind::Category;
}

QVariantMap &TableRow::params() const
{
    return m_table.rowParams(m_index);
}

void TableRow::setPressed(bool pressed)
{
    const TableRowOptions &options = m_table.rowOptions(m_index);
    m_background->setFillColor(pressed ? options.pressedColor : options.color);
}

TableView::TableView(GroupObject *parent, Engine &engine, const Options &options)
    : ScrollView(parent, engine, [&] {
        Options vertical = options;
        // The caller's choice of axes is overridden, since rows are stacked and searched by height
        // alone.
        vertical.axes = ScrollAxes::Vertical;
        return vertical;
    }())
{
    connect(this, &ScrollView::contentMoved, this, &TableView::layOutRows);
}

TableView::~TableView()
{
    // TableView's members are destroyed before its ScrollView part. A contentMoved sent from there
    // must not reach layOutRows() any more.
    disconnect(this, &ScrollView::contentMoved, this, &TableView::layOutRows);
}

int TableView::insertRow(const TableRowOptions &options)
{
    const int index = rowCount();
    // Appending keeps every top worked out so far: filling a long list stays linear.
    const bool topsValid = m_topsValidUpTo == m_rows.size();
    // The new row starts where the last one ends: after a row with top 40 and height 60 it starts
    // at 100. When the tops are stale, 0 is a placeholder that updateTops() replaces.
    const double top = index > 0 && topsValid ? m_rows.back().top + m_rows.back().options.height : 0.0;
    m_rows.push_back({options, top});
    if (topsValid) {
        // The marker moves on only if all earlier tops were valid; otherwise it would vouch for
        // stale ones.
        m_topsValidUpTo = m_rows.size();
        if (options.kind == RowKind::Category)
            m_categories.push_back(index);
    }
    layOutRows();
    return index;
}

void TableView::deleteRows(QList<int> indices)
{
    // Sorted, unique and in range, the indices can be erased from the back, so that no erasure
    // shifts one still to come: {3, 1, 3} erases row 3, then row 1.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.removeIf([this](int index) { return index < 0 || index >= rowCount(); });
    if (indices.isEmpty())
        return;
    // The rows below a deleted one change their index: draw what is in sight anew.
    dropRenderedRows();
    for (auto index = indices.crbegin(); index != indices.crend(); ++index)
        m_rows.erase(m_rows.begin() + *index);
    // Rows above the first deleted one keep their tops. The marker drops before scrollTo(), as
    // scrollSize() needs the shorter height from here on.
    m_topsValidUpTo = std::min(m_topsValidUpTo, std::size_t(indices.first()));
    // The pressed index may now name another row, so the press is forgotten without a Release or
    // Cancel.
    m_pressed.reset();
    scrollTo(contentOffset()); // a shorter list may have to move up
    layOutRows();
}

void TableView::deleteAllRows()
{
    dropRenderedRows();
    m_rows.clear();
    // For an empty list updateTops() returns at once, so the categories have to be cleared here.
    m_categories.clear();
    m_topsValidUpTo = 0;
    m_pressed.reset();
    scrollTo({0, 0});
    layOutRows();
}

void TableView::reloadData()
{
    dropRenderedRows();
    layOutRows();
}

double TableView::rowTop(int index) const
{
    updateTops();
    return m_rows.at(std::size_t(index)).top;
}

void TableView::scrollToIndex(int index, int time, std::function<void()> onComplete)
{
    if (index < 0 || index >= rowCount())
        return;
    // The content offset is the negative of the distance scrolled: a row with top 400 comes to the
    // view's top at offset -400.
    scrollTo({0, -rowTop(index)}, time, std::move(onComplete));
}

QList<int> TableView::renderedRows() const
{
    QList<int> indices;
    for (const auto &[index, row] : m_rendered)
        indices.append(index);
    return indices;
}

TableRow *TableView::renderedRow(int index) const
{
    const auto found = m_rendered.find(index);
    return found != m_rendered.end() ? found->second : nullptr;
}

QSizeF TableView::scrollSize() const
{
    double height = 0.0;
    if (!m_rows.empty()) {
        updateTops();
        height = m_rows.back().top + m_rows.back().options.height;
    }
    // The content is never reported shorter than the view, even with few rows or none.
    return {size().width(), std::max(height, size().height())};
}

void TableView::setSize(QSizeF size)
{
    ScrollView::setSize(size);
    // Each row sized its background and separator when it was built, so a new width needs new
    // rows.
    reloadData();
}

void TableView::updateTops() const
{
    if (m_topsValidUpTo == m_rows.size())
        return;
    // The loop below adds the categories from the first stale row on again. Old entries left in
    // place would appear twice and break the ascending order that the binary searches rely on.
    std::erase_if(m_categories, [this](int index) { return std::size_t(index) >= m_topsValidUpTo; });
    for (std::size_t index = m_topsValidUpTo; index < m_rows.size(); ++index) {
        m_rows[index].top = index > 0 ? m_rows[index - 1].top + m_rows[index - 1].options.height : 0.0;
        if (m_rows[index].options.kind == RowKind::Category)
            m_categories.push_back(int(index));
    }
    m_topsValidUpTo = m_rows.size();
}

// With tops 0, 40 and 100, a contentY of 39 gives row 0, 40 gives row 1, and anything above the
// first row gives row 0. An empty list also gives 0, which is no valid row, so the caller must
// check for that first.
int TableView::rowAt(double contentY) const
{
    updateTops();
    // The last row that starts at or above contentY.
    const auto after =
        std::upper_bound(m_rows.begin(), m_rows.end(), contentY, [](double y, const Row &row) { return y < row.top; });
    return std::max(0, int(after - m_rows.begin()) - 1);
}

int TableView::categoryAtOrBefore(int index) const
{
    // With categories at 0, 5 and 9, index 7 gives 5 and index 5 gives itself; -1 means that no
    // category comes before.
    const auto after = std::upper_bound(m_categories.begin(), m_categories.end(), index);
    return after == m_categories.begin() ? -1 : *(after - 1);
}

int TableView::categoryAfter(int index) const
{
    // Strictly after: with categories at 0, 5 and 9, index 5 gives 9; -1 means that index is in
    // the last section.
    const auto after = std::upper_bound(m_categories.begin(), m_categories.end(), index);
    return after == m_categories.end() ? -1 : *after;
}

void TableView::layOutRows()
{
    // A renderer that scrolls, reloads or deletes rows from inside a layout gets one more pass
    // of it, rather than a layout nested inside another.
    if (m_layingOut) {
        m_layOutAgain = true;
        return;
    }
    m_layingOut = true;
    // Two passes at most, so a renderer that asks for a new layout every time cannot keep this
    // loop running.
    for (int pass = 0; pass < 2; ++pass) {
        m_layOutAgain = false;
        layOutOnce();
        if (!m_layOutAgain)
            break;
    }
    m_layingOut = false;
}

void TableView::layOutOnce()
{
    updateTops();
    // Scrolled down by 120 in a view 400 high, the offset is -120 and the view covers content from
    // 120 to 520.
    const double viewTop = -contentOffset().y();
    const double viewBottom = viewTop + size().height();
    std::set<int> wanted;
    int pinned = -1;
    if (!m_rows.empty() && viewBottom > 0) {
        const int first = rowAt(std::max(0.0, viewTop));
        for (int index = first; index < rowCount() && m_rows[std::size_t(index)].top < viewBottom; ++index)
            wanted.insert(index);
        // The heading of the top section may lie far above the view, so it is added to the wanted
        // rows explicitly.
        pinned = categoryAtOrBefore(first);
        if (pinned >= 0)
            wanted.insert(pinned);
    }
    for (auto row = m_rendered.begin(); row != m_rendered.end();) {
        if (wanted.count(row->first)) {
            ++row;
            continue;
        }
        row->second->removeSelf();
        row = m_rendered.erase(row);
    }
    for (const int index : wanted) {
        TableRow *row = renderedRow(index);
        if (!row)
            row = showRow(index);
        if (index >= rowCount())
            break; // its renderer deleted rows: the next pass lays out what is left
        row->setPos(0, m_rows[std::size_t(index)].top);
    }
    // Looked up again after the loop, because a renderer may have caused the rows to be dropped.
    TableRow *heading = pinned >= 0 ? renderedRow(pinned) : nullptr;
    if (heading) {
        // The heading of the section at the top sticks there until the next heading arrives.
        const Row &row = m_rows[std::size_t(pinned)];
        double y = std::max(row.top, viewTop);
        // The next heading pushes this one up. With viewTop 120, a heading 30 high and the next
        // one at 140, y becomes 110, leaving 20 of its 30 units visible.
        if (const int next = categoryAfter(pinned); next >= 0)
            y = std::min(y, m_rows[std::size_t(next)].top - row.options.height);
        heading->setPos(0, std::max(row.top, y));
        const QList<DisplayObject *> stack = content().children();
        // Rows built later are stacked above the heading and would cover it. It is raised only
        // when it is not on top already.
        if (!stack.isEmpty() && stack.last() != heading)
            heading->toFront();
    }
}

TableRow *TableView::showRow(int index)
{
    auto *row = new TableRow(*this, index);
    // Registered before the renderer runs, so that renderedRow() finds the row from inside it.
    m_rendered.emplace(index, row);
    if (m_renderer)
        engine().errors().guard([&] { m_renderer(*row); });
    // A row rebuilt while the finger is still down gets its pressed colour back.
    if (m_pressed == index)
        row->setPressed(true);
    return row;
}

void TableView::dropRenderedRows()
{
    for (const auto &[index, row] : m_rendered)
        row->removeSelf();
    m_rendered.clear();
}

TableRow *TableView::rowUnder(QPointF stagePoint) const
{
    // The pinned heading lies over the rows beneath it: ask the topmost first.
    TableRow *found = nullptr;
    double foundZ = -1;
    const QList<DisplayObject *> stack = content().children();
    for (const auto &[index, row] : m_rendered) {
        const QPointF local = row->mapFromScene(stagePoint);
        if (!QRectF(QPointF(0, 0), row->size()).contains(local))
            continue;
        // The position among the content's children serves as the stacking order, the last child
        // being on top.
        const double z = double(stack.indexOf(row));
        if (z > foundZ) {
            found = row;
            foundZ = z;
        }
    }
    return found;
}

bool TableView::touched(const TouchEvent &event)
{
    if (event.phase == TouchPhase::Began) {
        if (TableRow *row = rowUnder(event.position)) {
            m_pressed = row->index();
            row->setPressed(true);
            tell(RowTouchPhase::Press, row->index(), event.position);
        }
    } else if (event.phase == TouchPhase::Ended && !isDragging()) {
        releasePress(RowTouchPhase::Release, event.position);
    } else if (event.phase == TouchPhase::Cancelled) {
        releasePress(RowTouchPhase::Cancel, event.position);
    }
    const bool handled = ScrollView::touched(event);
    // Checked after the scroll view has handled the move, so a drag that this very move begins
    // cancels the press at once. Later moves find no press left, so Cancel is told once.
    if (event.phase == TouchPhase::Moved && isDragging())
        releasePress(RowTouchPhase::Cancel, event.position);
    return handled;
}

void TableView::releasePress(RowTouchPhase phase, QPointF position)
{
    if (!m_pressed)
        return;
    const int index = *m_pressed;
    // Cleared before the handler is told, so a handler that changes the table does not meet a
    // press that is already over.
    m_pressed.reset();
    if (TableRow *row = renderedRow(index))
        row->setPressed(false);
    tell(phase, index, position);
}

void TableView::tell(RowTouchPhase phase, int index, QPointF position)
{
    // The row pointer is null when the pressed row is no longer built; the index is still given.
    if (m_touchHandler)
        engine().errors().guard([&] { m_touchHandler({phase, index, renderedRow(index), position}); });
}
