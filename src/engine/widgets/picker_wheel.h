#pragma once

#include "engine/display/display_object.h"

#include <QList>
#include <QStringList>

#include <optional>

// A wheel of one or more columns of texts, each turned by dragging, the row in the middle band
// being the column's selection (a date: day, month and year columns).
//
//     auto *wheel = new PickerWheel(&view, {.columns = {{days, 14}, {months, 2}, {years, 49}}});
//     const QList<PickerWheel::Value> picked = wheel->values(); // {index, label} per column
//
// A drag turns the column it began on, row by row; on release the column settles on the row
// nearest the middle. A tap on a row above or below the middle selects that row. A mouse wheel
// or a touchpad over a column turns it a row for each row's height of the turn. Selections
// are clamped to the column's rows; an empty column selects nothing (index -1).
class PickerWheel : public DisplayObject
{
    Q_OBJECT

public:
    struct Column
    {
        QStringList labels;
        int selectedIndex = 0;
        double width = 0.0; // 0: an equal share of what the sized columns leave
        Qt::Alignment alignment = Qt::AlignCenter;
    };
    struct Options
    {
        QString id;
        QList<Column> columns;
        double width = 320.0;
        double rowHeight = 40.0;
        int visibleRows = 5; // odd: as many above the middle as below
        double fontSize = 18.0;
    };
    struct Value
    {
        int index = -1;
        QString label;
        bool operator==(const Value &) const = default;
    };

    PickerWheel(GroupObject *parent, const Options &options);

    QString id() const { return m_options.id; }
    int columnCount() const { return int(m_options.columns.size()); }
    QList<Value> values() const;
    Value value(int column) const;
    void setSelectedIndex(int column, int index);
    // Replaces a column's rows (the days of another month), keeping the selection in range.
    void setColumn(int column, const Column &content);

    QSizeF size() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    struct Turn
    {
        int column = 0;
        double startOffset = 0.0; // rows
        QPointF startPosition;
        bool dragged = false;
    };

    bool touched(const TouchEvent &event);
    bool wheeled(const WheelEvent &event);
    int columnAt(double localX) const;
    QRectF columnRect(int column) const;
    void settle(int column);
    static int clampedIndex(const Column &column, int index);

    Options m_options;
    QList<double> m_offsets; // per column: the row in the middle, fractional while dragged
    std::optional<Turn> m_turn;
    double m_wheelRows = 0.0; // a touchpad's turn short of a whole row, kept for the next
};
