#pragma once

#include "screens/catalogue/product_sheet_state.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class Application;
struct AppState;
struct DataState;

// The money and stock texts of the product sheet's row "codigo" and the discount marker over
// its picture, worked out from the sheet's state and the edition's settings.
namespace ProductSheetPrices {

// Whether the price texts show: unit prices not hidden, not hidden for an article without
// discount, and shown to this user (signed in, or prices shown to everyone).
bool pricesShown(const AppState &app, const ProductSheetState &state);

// "12.50 € Box": the sheet's price and its unit's name; with mostrarStrUMPrecioTarifa, the
// customer's first tariff price less its discount, with that setting's unit name.
QString priceText(Application &app, const ProductSheetState &state);

// The discount line's two parts: the article's CampoLibre10 as "9.5 €" and "(Disc. 5%)";
// none when the article has no discount above 0 or discounts are hidden.
struct DiscountLine
{
    QString amount;
    QString percent;
};
std::optional<DiscountLine> discountLine(const AppState &app, const ProductSheetState &state);

// For an article sold by the kilo: its price per unit ("3.20 € unit"); "" when it has none.
QString perUnitText(Application &app, const ProductSheetState &state);

// The stock label: the text and colour of the article's entry in the loaded articles (its
// figure less the default quantity where the multiples rule applies); none when the label is
// not shown (nobody signed in, stock not shown by the edition).
struct StockLabel
{
    QString text;
    QColor colour;
};
std::optional<StockLabel> stockLabel(const AppState &app, const DataState &data, const ProductSheetState &state);

// The discount marker's entries: the customer's quantity discounts for the article, else the
// article's own discount; empty when there is no marker to draw.
struct DiscountEntry
{
    double minimum = 0;
    double discount = 0;
};
QList<DiscountEntry> discountEntries(const AppState &app, const DataState &data, const ProductSheetState &state);

// One line of the discount panel: "10u. - 5% Discounts".
QString discountEntryText(const AppState &app, const DiscountEntry &entry);

} // namespace ProductSheetPrices
