#pragma once

#include "engine/widgets/table_view.h"
#include "screens/cart/cart_line_list.h"

#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class Application;
class CartNavigation;
class ScreenCallbacks;
class Engine;
class GroupObject;
struct Article;
struct CartLine;
struct CartParams;
struct StoredDocument;

// The cart's table of lines (OmpleList): a row for each line of the cart or of the stored
// document, with the promotion and coupon headers the plan puts before their lines. A line row
// shows its picture, description, reference, unit, prices and quantity, and for the cart its
// −, + and menu buttons and its observation; a header row its delete and edit buttons. In
// portrait a tap on a line's picture or description opens the line's product sheet.
class CartLineRows
{
public:
    // What the rows' buttons ask of the cart.
    struct Actions
    {
        std::function<void(qint64 idlinea)> increase;
        std::function<void(qint64 idlinea)> decrease;
        std::function<void(int rowIndex, qint64 idlinea)> openMenu;
        std::function<void(const CartLineList::RowPlan &header)> deleteHeader;
        std::function<void(const CartLineList::RowPlan &header)> editHeader;
    };

    // Whether a tap on a line opens its product sheet; in landscape the row's own buttons are
    // all that act.
    enum class LineTouch { OpensProductSheet, Ignored };

    CartLineRows(Application &app, const ScreenCallbacks &callbacks, CartNavigation &navigation, const CartParams &params,
                 const StoredDocument &document, Actions actions);

    // A cart built anew: no line touched, no scroll seen.
    void start();
    // The empty table in `area`; fill() gives it its rows.
    void draw(GroupObject &view, QRectF area, LineTouch touch);
    // The table's drawing went with the cart's.
    void drop() { m_table = nullptr; }
    // The rows anew from the lines, keeping the scroll offset. In the cart, a coupon that left
    // the coupons goes first.
    void fill();
    // The rows in sight drawn again from the lines as they are.
    void reload();
    void deleteAllRows();

    TableView *table() const { return m_table; }
    const CartLineList::Plan &plan() const { return m_plan; }
    std::optional<int> touchedLine() const { return m_touchedLine; }
    QString lastScrollPhase() const { return m_lastScrollPhase; }

private:
    void renderRow(TableRow &row);
    void renderLineRow(TableRow &row, const CartLineList::RowPlan &plan);
    void renderDocumentRow(TableRow &row, const CartLineList::RowPlan &plan);
    void renderHeaderRow(TableRow &row, const CartLineList::RowPlan &plan);
    void drawLineTexts(TableRow &row, const CartLine &line, const CartLineList::RowPlan &plan, bool document);
    void drawLineButtons(TableRow &row, const CartLine &line, const CartLineList::RowPlan &plan);
    void drawObservation(TableRow &row, const CartLine &line);
    QString unitNameOf(const QString &unit) const;
    QString descriptionOf(const CartLine &line) const;
    QString unitPriceText(const CartLine &line, const Article *article, const QString &unitName) const;
    bool showsBadge(const CartLine &line, const Article *article) const;
    void drawDiscountBadge(TableRow &row, QPointF topLeft, double side);
    void onRowTouch(const RowTouchEvent &event);

    Application &application() const { return m_app; }
    Engine &engine() const;
    bool isDocument() const;
    QString resource(const QString &name) const;

    Application &m_app;
    const ScreenCallbacks &m_callbacks;
    CartNavigation &m_navigation;
    const CartParams &m_params;
    const StoredDocument &m_document;
    Actions m_actions;
    QPointer<TableView> m_table;
    CartLineList::Plan m_plan;
    QHash<QString, QString> m_units;
    QHash<qint64, QString> m_variantDescs; // variantDescs: desc_variante by idlinea, when conVariantes
    std::optional<int> m_touchedLine;
    QString m_lastScrollPhase;
};
