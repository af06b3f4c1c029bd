#pragma once

#include "engine/widgets/scroll_view.h"

#include <QVariantMap>

#include <map>
#include <vector>

class RectObject;
class LineObject;
class TableView;

enum class RowKind { Normal, Category };
enum class RowTouchPhase { Press, Release, Cancel };

struct TableRowOptions
{
    double height = 40.0;
    RowKind kind = RowKind::Normal; // a category row heads the rows below it and sticks at the top
    QColor color = Qt::white;
    QColor pressedColor = QColor(204, 204, 204); // while a finger is down on it
    QColor lineColor = QColor(224, 224, 224);    // the separator under it; transparent for none
    QVariantMap params;                          // the caller's own data, kept with the row
};

// A row in sight: the group its renderer draws into, with (0, 0) at the row's top-left corner.
// It lasts only while the row is in sight (and until the next reload).
class TableRow : public GroupObject
{
    Q_OBJECT

public:
    TableRow(TableView &table, int index);

    TableView &table() const { return m_table; }
    int index() const { return m_index; }
    QSizeF size() const override;
    bool isCategory() const;
    // The row's params, kept with the row itself, so a renderer may note things there.
    QVariantMap &params() const;

private:
    friend class TableView;
    void setPressed(bool pressed);

    TableView &m_table;
    int m_index;
    RectObject *m_background = nullptr;
    LineObject *m_line = nullptr;
};

struct RowTouchEvent
{
    RowTouchPhase phase = RowTouchPhase::Press;
    int index = 0;
    TableRow *row = nullptr;
    QPointF position; // stage coordinates
};

// A vertical list of rows that draws only the rows in sight, so a list of many thousand rows
// scrolls as lightly as a short one.
//
//     table->setRowRenderer([](TableRow &row) { new TextObject(&row, ...); });
//     table->setRowTouchHandler([](const RowTouchEvent &event) { ... });
//     for (...) table->insertRow({.height = 60});
//     table->scrollToIndex(120, 400);
//
// Rows are numbered from 0 in insertion order. The renderer is called for each row as it comes
// into sight and again for every row in sight on reloadData(); a row that leaves the sight is
// dropped with what was drawn in it. The category row of the section at the top stays pinned
// there until the next category pushes it away. A touch on a row gives Press at once, then
// Release when the finger lifts without dragging; a drag scrolls the list and gives Cancel.
class TableView : public ScrollView
{
    Q_OBJECT

public:
    using RowRenderer = std::function<void(TableRow &row)>;
    using RowTouchHandler = std::function<void(const RowTouchEvent &event)>;

    TableView(GroupObject *parent, Engine &engine, const Options &options);
    ~TableView() override;

    void setRowRenderer(RowRenderer renderer) { m_renderer = std::move(renderer); }
    void setRowTouchHandler(RowTouchHandler handler) { m_touchHandler = std::move(handler); }

    int insertRow(const TableRowOptions &options = {}); // appends; returns the new row's index
    void deleteRows(QList<int> indices);
    void deleteRow(int index) { deleteRows({index}); }
    void deleteAllRows();
    void reloadData();

    int rowCount() const { return int(m_rows.size()); }
    const TableRowOptions &rowOptions(int index) const { return m_rows.at(std::size_t(index)).options; }
    QVariantMap &rowParams(int index) { return m_rows.at(std::size_t(index)).options.params; }
    double rowTop(int index) const; // in content coordinates
    // Scrolls so that row `index` is at the top (as far as the list's end allows).
    void scrollToIndex(int index, int time = 0, std::function<void()> onComplete = {});

    // The rows drawn now, in index order, and one of them (nullptr when not in sight).
    QList<int> renderedRows() const;
    TableRow *renderedRow(int index) const;

    QSizeF scrollSize() const override;
    // A new size draws the rows in sight anew, at the new width.
    void setSize(QSizeF size) override;

protected:
    bool touched(const TouchEvent &event) override;

private:
    struct Row
    {
        TableRowOptions options;
        double top = 0.0;
    };

    void updateTops() const;
    int rowAt(double contentY) const;
    int categoryAtOrBefore(int index) const;
    int categoryAfter(int index) const;
    void layOutRows();
    void layOutOnce();
    TableRow *showRow(int index);
    void dropRenderedRows();
    TableRow *rowUnder(QPointF stagePoint) const;
    void releasePress(RowTouchPhase phase, QPointF position);
    void tell(RowTouchPhase phase, int index, QPointF position);

    mutable std::vector<Row> m_rows;
    mutable std::size_t m_topsValidUpTo = 0; // rows before this index have their top worked out
    mutable std::vector<int> m_categories;   // indices of the category rows, kept with the tops
    std::map<int, TableRow *> m_rendered;
    RowRenderer m_renderer;
    RowTouchHandler m_touchHandler;
    std::optional<int> m_pressed;
    bool m_layingOut = false;
    bool m_layOutAgain = false;
};
