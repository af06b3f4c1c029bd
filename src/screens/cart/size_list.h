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
class TableRow;
class TableView;

// The sale popup's size list (OmpleListTalles): one row per variant cell, each with its own -
// and +. Outside coupon mode every press writes the variant's cart line (a - waits 150 ms, so a
// quick second press is written with it); in coupon mode the coupon selector beneath takes each
// press and answers the new quantity. Pending writes run at once when the popup closes: the
// popup's timers, which this list uses, end as it begins to hide.
class SizeList
{
public:
    static constexpr int writeDelayMs = 150;
    static constexpr double rowHeight = 80;

    SizeList(CouponContext &context, const ScreenCallbacks &callbacks, SalePopupState &state,
             std::function<CouponVariantReceiver *()> couponParent);
    SizeList(const SizeList &) = delete;
    SizeList &operator=(const SizeList &) = delete;

    void draw(GroupObject &view, QRectF body);
    void plus(int index);
    void minus(int index);
    void flushPendingWrites();

    int rowCount() const;
    // The buttons of a row in sight, on the stage; empty when the row is not drawn.
    QRectF plusRect(int index) const;
    QRectF minusRect(int index) const;

private:
    VariantCell &cellAt(int index);
    const VariantCell &cellAt(int index) const;
    QVariantMap described(const VariantCell &cell) const;
    void renderRow(TableRow &row);
    QRectF localPlus() const;
    QRectF localMinus() const;
    void stepCoupon(int index, VariantStep step);
    void scheduleWrite(int index);
    void write(int index);
    void refresh();

    CouponContext &m_context;
    const ScreenCallbacks &m_callbacks;
    SalePopupState &m_state;
    std::function<CouponVariantReceiver *()> m_couponParent;
    QPointer<TableView> m_table;
    double m_width = 0;
    QList<int> m_pending;
};
