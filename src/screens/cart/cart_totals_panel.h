#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QList>
#include <QString>

#include <optional>

// The totals panel's lines (ShowInfoCarrito's values and ActualizaInfoCarrito), top to bottom.
namespace CartTotalsPanel {

enum class Entry { Shipping, ShippingTaxes, Subtotal, Discounts, Base, Taxes, Total };

struct Line
{
    Entry entry = Entry::Subtotal;
    QString label;
    QString value;
    bool couponDiscount = false; // the discount line naming an applied coupon: bold, gift green
};

// The amounts a stored document brings: its header, and its shipping when it came with one.
struct DocumentAmounts
{
    double total = 0;
    double total_iva = 0;
    double Importe_total = 0;
    std::optional<double> shipping;
};

// The lines in drawing order (shipping lines first when they show). `document` set: the
// document view, no coupon and no cart header. `withEuro`: the total ends in " €".
QList<Line> lines(const AppState &app, const DataState &data, const std::optional<DocumentAmounts> &document,
                  bool withEuro);

} // namespace CartTotalsPanel
