#pragma once

#include "data/records_catalogue.h"
#include "modules/scene_params/sale_params.h"
#include "screens/cart/sale_popup_state.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>

struct CouponContext;
class GroupObject;
class ScreenCallbacks;
class TableView;
class TextObject;

// The sale popup's quantity form: the quantity between - and +, the amount line, the keypad
// 1-9, 0, C, the unit list and the add button. Every control acts on touch end and works on
// the popup's state, so a redraw shows what was typed. Its alerts are the popup's.
class QuantityPad
{
public:
    static constexpr int maxTypedLength = 6;   // a digit is refused from this written length
    static constexpr int maxSteppedLength = 7; // + is refused when q + 1 is written this long

    QuantityPad(CouponContext &context, const ScreenCallbacks &callbacks, SalePopupState &state,
                std::function<void(const SaleResult &)> added);

    void draw(GroupObject &view, QRectF panel);

    void plus();
    void minus();
    void digit(int value);
    void clear();
    void add();
    void chooseUnit(const SaleableUnit &unit);

    // What is drawn, for the screen tests.
    QRectF keyRect(int index) const { return m_keys.value(index); } // 0-9: the digits 1-9, 0; 10: C
    QRectF plusRect() const { return m_plus; }
    QRectF minusRect() const { return m_minus; }
    QRectF addRect() const { return m_add; }
    QRectF unitListRect() const { return m_unitList; }
    const QList<SaleableUnit> &units() const { return m_units; }

private:
    void drawQuantity(GroupObject &view, QRectF area);
    void drawKeys(GroupObject &view, QRectF strip);
    void drawUnitList(GroupObject &view, QRectF area);
    void reprice();
    void showQuantity();
    void showAmount(double price);

    CouponContext &m_context;
    const ScreenCallbacks &m_callbacks;
    SalePopupState &m_state;
    std::function<void(const SaleResult &)> m_added;
    QList<SaleableUnit> m_units;
    QPointer<TextObject> m_quantityText;
    QPointer<TextObject> m_amountText;
    QPointer<TableView> m_unitTable;
    QList<QRectF> m_keys;
    QRectF m_plus;
    QRectF m_minus;
    QRectF m_add;
    QRectF m_unitList;
};
