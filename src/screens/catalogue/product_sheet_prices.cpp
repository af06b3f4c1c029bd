/*
 * Works out the sheet's price, discount and stock texts from its state, the settings and the
 * loaded data, keeping nothing between calls. An empty optional, string or list tells the caller
 * to draw nothing. priceText() does not ask pricesShown() itself, so whoever draws the price has
 * to do so first.
 */
#include "screens/catalogue/product_sheet_prices.h"

#include "app/value_conversions.h"
#include "lang/lang.h"
#include "sales/catalogue_row_rules.h"
#include "sales/first_tariff_price.h"
#include "sales/price_display.h"
#include "sales/price_lookup.h"
#include "sales/product_status.h"
#include "startup/application.h"
#include "ui/ui_style.h"

namespace {

QString moneyWithUnit(double amount, const QString &unitName)
{
    const QString money = PriceDisplay::moneyText(amount);
    return unitName.isEmpty() ? money : money + u' ' + unitName;
}

// The customer's first tariff price, less the discount the search finds unless it is fixed.
double firstTariffPrice(Application &app, const ProductSheetState &state)
{
    // The keys stay unset when the sheet has no catalogue row, and the price search is then made
    // with the code alone.
    std::optional<DiscountKeys> keys;
    if (state.row)
        keys = DiscountKeys{state.row->text(QStringLiteral("familia")), state.row->text(QStringLiteral("subfamilia")),
                            state.row->text(QStringLiteral("grupo_descuento"))};
    return FirstTariffPrice::price(app.sales(), state.code, keys);
}

// Returns the first match, or null when the article is not loaded. The pointer leads into
// data.articles, so it must not be kept past a change of that list.
const Article *loadedArticle(const DataState &data, const QString &code)
{
    for (const Article &article : data.articles) {
        if (article.codic_article == code)
            return &article;
    }
    return nullptr;
}

} // namespace

namespace ProductSheetPrices {

bool pricesShown(const AppState &app, const ProductSheetState &state)
{
    const CatalogueSettings &settings = app.settings;
    if (settings.ocultarPrecioUnidad)
        return false;
    // Written as "not above 0", so a discount of 0 or below hides the price under this setting,
    // and 5 does not.
    if (settings.ocultarPrecioSiArticleSinDto && !(state.discountNumber() > 0))
        return false;
    return settings.showPreus || !app.user.isEmpty();
}

QString priceText(Application &app, const ProductSheetState &state)
{
    // A unit name in this setting changes the price as well as the unit: the first tariff price
    // replaces state.price.
    const QString &unit = app.state().settings.mostrarStrUMPrecioTarifa;
    if (!unit.isEmpty())
        return moneyWithUnit(firstTariffPrice(app, state), Lang::unitName(unit));
    const QVariant description = state.unitDescription ? QVariant(*state.unitDescription) : QVariant();
    return moneyWithUnit(state.price, Lang::unitName(description));
}

std::optional<DiscountLine> discountLine(const AppState &app, const ProductSheetState &state)
{
    if (state.discount.isEmpty() || !(state.discountNumber() > 0) || app.settings.ocultarDescuentos)
        return std::nullopt;
    // Without a row the amount counts as 0 and the line is still made, since the percentage comes
    // from the state.
    const double amount = state.row ? state.row->number(QStringLiteral("CampoLibre10")) : 0;
    return DiscountLine{
        Values::valueText(amount) + QStringLiteral(" €"),
        QStringLiteral("(") + Lang::text(QStringLiteral("document_detail_discount_acronym")) + u' '
            + CatalogueRowRules::discountText(state.discountNumber(), app.settings) + QStringLiteral("%)"),
    };
}

QString perUnitText(Application &app, const ProductSheetState &state)
{
    // An unset unit description also compares unequal to "Kilo", so it ends here too.
    if (state.unitDescription != QLatin1String("Kilo"))
        return {};
    const double price = ProductSheetReads::unitPrice(app.state(), app.data(), state.code, QStringLiteral("U"));
    if (!(price > 0))
        return {};
    return PriceDisplay::moneyText(price) + u' ' + Lang::text(QStringLiteral("common_unit"));
}

std::optional<StockLabel> stockLabel(const AppState &app, const DataState &data, const ProductSheetState &state)
{
    const QString &mode = app.settings.tipoStock;
    if (app.user.isEmpty() || mode.isEmpty() || mode == QLatin1String("NOMOSTRAR"))
        return std::nullopt;
    const Article *article = loadedArticle(data, state.code);
    // This differs from the empty optional above: the label is to be shown, but an article that is
    // not loaded has no text to put in it.
    if (!article)
        return StockLabel{QString(), Qt::black};
    const double stock = CatalogueRowRules::statusStock(app.settings, *article);
    const ProductStatus status = stockStatus(app, stock, state.onDemand, state.variant1, state.variant2);
    return StockLabel{status.text, UiStyle::color(status.colour)};
}

QList<DiscountEntry> discountEntries(const AppState &, const DataState &data, const ProductSheetState &state)
{
    // The article's own discount is the fallback. With quantity rows of 10 at 5% and 50 at 8%,
    // both are listed and an own discount of 3 is ignored; with no row for this code the single
    // entry is {0, 3}.
    const double own = state.row ? state.row->number(QStringLiteral("dto")) : 0;
    QList<DiscountEntry> entries;
    // Only when both sources are empty can the search be skipped; quantity rows for other articles
    // still lead through the loop.
    if (data.quantityScaleDiscounts.isEmpty() && own == 0)
        return entries;
    for (const QuantityScaleDiscount &row : data.quantityScaleDiscounts) {
        if (row.codic_article == state.code)
            entries.append({row.CANT_MINIMA, row.descuento});
    }
    if (entries.isEmpty() && own != 0)
        entries.append({0, own});
    return entries;
}

QString discountEntryText(const AppState &app, const DiscountEntry &entry)
{
    // An entry without a minimum, such as the fallback {0, 3}, reads as from one unit: "1u. - 3%
    // ...".
    const QString minimum = entry.minimum > 0 ? Values::valueText(entry.minimum) : QStringLiteral("1");
    return minimum + QStringLiteral("u. - ") + CatalogueRowRules::discountText(entry.discount, app.settings)
        + QStringLiteral("% ") + Lang::text(QStringLiteral("document_detail_discounts"));
}

} // namespace ProductSheetPrices
