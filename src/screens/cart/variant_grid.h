#pragma once

#include "modules/scene_params/sale_params.h"
#include "screens/cart/sale_popup_state.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>

struct CouponContext;
class GroupObject;
class ScreenCallbacks;
class ScrollView;
class TextObject;

// The sale popup's variant grid: dimension-1 values as columns, dimension-2 values as rows, a
// quantity per cell set in a small editor under the cell, and an add button that hands the
// whole grid back. The editor neither prices nor checks: the add does, on the grid's total.
class VariantGrid
{
public:
    static constexpr double labelWidth = 60;
    static constexpr double cellWidth = 50;
    static constexpr double cellHeight = 30;
    static constexpr double editorWidth = 160;
    static constexpr int labelsAtBothEndsFrom = 5; // columns

    VariantGrid(CouponContext &context, const ScreenCallbacks &callbacks, SalePopupState &state,
                std::function<void(double total)> totalChanged, std::function<void(const SaleResult &)> added);

    void draw(GroupObject &view, QRectF body);

    void touchCell(int row, int column);
    void editorPlus();
    void editorMinus();
    void editorMultiple(int times);
    void closeEditor();
    void add();

    // What is drawn, for the screen tests (stage coordinates).
    QRectF cellRect(int row, int column) const;
    QRectF addRect() const { return m_add; }
    bool isEditorOpen() const { return m_editing.has_value(); }
    QRectF editorPlusRect() const { return m_editorPlus; }
    QRectF editorMinusRect() const { return m_editorMinus; }
    QRectF editorKeyRect(int times) const { return m_editorKeys.value(times - 1); }
    QRectF layerRect() const { return m_layer; }

private:
    struct Editing
    {
        int row = 0;
        int column = 0;
        double quantity = 0;
    };

    void drawGrid();
    void drawEditor();
    void setEdited(std::optional<double> quantity);
    QRectF localCell(int row, int column) const;
    QPointF contentOrigin() const;
    QSizeF gridSize() const;

    CouponContext &m_context;
    const ScreenCallbacks &m_callbacks;
    SalePopupState &m_state;
    std::function<void(double)> m_totalChanged;
    std::function<void(const SaleResult &)> m_added;
    QPointer<ScrollView> m_scroll;
    QPointer<GroupObject> m_editor;
    std::optional<Editing> m_editing;
    QRectF m_add;
    QRectF m_layer;
    QRectF m_editorPlus;
    QRectF m_editorMinus;
    QList<QRectF> m_editorKeys;
};
