#pragma once

#include "screens/cart/sale_popup_state.h"

#include <QPointer>
#include <QRectF>

#include <functional>

class Engine;
class GroupObject;
class TextObject;

// The head of the sale popup's variant forms: a back button, the article's thumbnail, the
// title and the price line, with a rule under them. Returns the height it took.
struct VariantHeader
{
    static constexpr double height = 50;

    QRectF backRect;
    QPointer<TextObject> priceLine;

    void draw(GroupObject &view, Engine &engine, const AppState &app, const SalePopupState &state, QRectF panel,
              std::function<void()> onBack);
    // The price line's text: the popup price, or with the grid the price times the grid's total.
    static QString priceText(const AppState &app, const SalePopupState &state, double quantity);
};
