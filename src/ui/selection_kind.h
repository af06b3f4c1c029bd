#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "ui/selection_params.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class Engine;

// What a kind of the selection overlay works with: the shared state, the engine (alerts and
// scene changes), its parameters and the screen's safe area as it is now.
struct SelectionContext
{
    AppState &app;
    DataState &data;
    Engine &engine;
    PopupParams params;
    QRectF safe;
};

// One row as the overlay draws it: a text (and an optional second column at half the row's
// width), an optional mark image, all vertically centred.
struct SelectionRow
{
    QString text;
    std::optional<QString> secondText;
    double height = 25;
    double fontSize = 8;
    double textX = 10;
    double wrapWidth = 0; // 0: one line; else the text wraps within it
    QColor colour = Qt::black;
    QString mark;    // resource image ("images/...") or ""
    QRectF markRect; // in row coordinates
};

// The colours of the list's rows: white turning light grey while pressed, or the table
// view's own.
enum class RowColours { WhitePressGrey, TableDefault };

// Where the overlay's parts go, in content units.
struct SelectionLayout
{
    double backdropAlpha = 0.4;
    QRectF frame;
    QRectF list;
    RowColours rowColours = RowColours::WhitePressGrey;
    QString heading; // "" for none; left at frame.left + 10, centred on headingY
    double headingY = 0;
    std::optional<QRectF> rule; // a black line
    std::optional<QRectF> strip;
    QString stripText;
    QColor stripColour;
};

// What a choice does: fill the result slot (or not), and close the overlay or keep it open
// with its rows drawn again.
struct SelectionChoice
{
    std::optional<PopupResult> result;
    bool close = true;
};

// One kind of the selection overlay. read() runs before each drawing (at opening and after a
// change of screen size), then rows() and layout() say what to draw; choose() takes a row
// touch (rows count from 1).
class SelectionKind
{
public:
    virtual ~SelectionKind() = default;

    virtual void read(SelectionContext &) { }
    virtual QList<SelectionRow> rows(const SelectionContext &context) const = 0;
    virtual SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const = 0;
    virtual SelectionChoice choose(SelectionContext &context, int row) = 0;
    // The result the slot holds before any choice (kind "5" reports itself even unchosen).
    virtual std::optional<PopupResult> preset(const SelectionContext &) const { return std::nullopt; }
    // Kinds that cannot follow a change of screen size close on it with this result.
    virtual std::optional<PopupResult> resultOnResize() const { return std::nullopt; }
};

// The kind for a `tipo`: the menu kinds, the list kinds, and an empty list for any other.
std::unique_ptr<SelectionKind> makeMenuKind(const QString &tipo);
std::unique_ptr<SelectionKind> makeListKind(const QString &tipo);
std::unique_ptr<SelectionKind> makeSelectionKind(const QString &tipo);
