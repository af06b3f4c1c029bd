/*
 * Builds the sale popup's working state from its parameters, the article row and, when a cart line
 * is edited, that line. open fills the fields in a fixed order, because the step needs the final
 * unit, the quantity needs the step, and the price lookup needs the unit too. In price and
 * quantity, 0 stands for not known yet and makes a later step supply the value. prefillFromCart
 * works on a state that already holds the article's code and replaces only quantity and unit.
 */
#include "screens/cart/sale_popup_state.h"

#include "app/value_conversions.h"
#include "data/readers_units.h"
#include "data/shared_connection.h"
#include "lang/lang.h"
#include "sales/customer_price.h"
#include "sales/price_display.h"
#include "sales/price_lookup.h"
#include "sales/sales_numbers.h"

#include <cmath>

namespace SalePopupOpening {

namespace {

bool isPositiveNumber(double value)
{
    return std::isfinite(value) && value > 0;
}

void takeLine(SalesContext &context, SalePopupState &state, const CartLine &line)
{
    const bool net = context.app.settings.preuNetPP;
    const double quantity = line.Cantidad;
    state.quantity = isPositiveNumber(quantity) ? quantity : 0;
    state.unit = line.unidadmedida;
    if (state.quantity > 0) {
        // Takes the line's discount off per unit. With a Precio_unitario of 10, an
        // Importe_DtoCliPro of 6 and a quantity of 3 the price is 10 - 6 / 3 = 8; in net mode the
        // discounted amount is rounded first and then divided. The test above keeps both divisions
        // from a quantity of 0.
        state.price = net ? SalesNumbers::roundedAmount(line.Importe - line.Importe_DtoPP) / state.quantity
                          : line.Precio_unitario - line.Importe_DtoCliPro / state.quantity;
    } else {
        state.price = 0; // looked up from the article below
    }
    state.amountShown = PriceDisplay::amountsShown(context.app, net ? line.Importe_DtoPP : line.Importe_DtoCliPro);
    const QString suffix = unitSuffix(context, line.unidadmedida);
    if (!suffix.isEmpty())
        state.unitSuffix = suffix;
}

double lookedUpPrice(SalesContext &context, const SalePopupState &state)
{
    const double own = state.article.number(QStringLiteral("preunet"));
    if (own != 0)
        return own;
    return tariffPrice(context, customerPriceRequest(context, state.params.codi, state.unit)).preu.value_or(0);
}

} // namespace

QString unitSuffix(SalesContext &context, const QString &unit)
{
    const QString description = UnitReaders::unitDescription(context.app, context.data, unit);
    const QString name = Lang::unitName(description);
    return name.isEmpty() ? QString() : QStringLiteral(" / ") + name;
}

std::optional<SalePopupState> open(SalesContext &context, const SaleParams &params)
{
    std::optional<RowRecord> article = getArticleById(context.app, context.data, params.codi);
    if (!article)
        return std::nullopt;
    SalePopupState state;
    state.params = params;
    state.article = *article;
    state.unit = params.unidadmedida;
    state.price = std::isfinite(params.preu) && params.preu > 0 ? params.preu : 0;
    // rowid counts from 1: in a cart of 3 lines, rowid 3 gives index 2, while 0 or 4 leaves -1.
    if (params.rowid >= 1 && params.rowid <= context.data.cartLines.size())
        state.lineIndex = params.rowid - 1;
    if (!state.unit.isEmpty())
        state.unitSuffix = unitSuffix(context, state.unit);
    if (state.lineIndex >= 0)
        takeLine(context, state, context.data.cartLines.at(state.lineIndex));
    if (state.unit.isEmpty()) {
        const QString sale = state.article.text(QStringLiteral("unidadmedidaventa"));
        state.unit = sale.isEmpty() ? state.article.text(QStringLiteral("unidadmedida")) : sale;
    }
    state.multiples = Values::isTrue(state.article.value(QStringLiteral("solomultiplo")));
    state.step = defaultQuantityForUnit(context, params.codi, state.unit);
    // A missing quantity and a plain 1 both become the step, so with a step of 6 the popup opens
    // at 6, also for an edited line of 1.
    if (state.quantity == 0 || state.quantity == 1)
        state.quantity = state.step;
    state.variantForm = context.app.settings.conVariantes
        && (!state.article.text(QStringLiteral("variante1")).isEmpty()
            || !state.article.text(QStringLiteral("variante2")).isEmpty());
    if (state.price == 0)
        state.price = lookedUpPrice(context, state);
    return state;
}

void prefillFromCart(const SalesContext &context, SalePopupState &state)
{
    for (const CartLine &line : context.data.cartLines) {
        if (line.num_producto != state.params.codi || line.Cantidad == 0 || line.es_promocion
            || line.linea_cupon == QLatin1String("R"))
            continue;
        state.quantity = line.Cantidad;
        state.unit = line.unidadmedida;
        return;
    }
}

} // namespace SalePopupOpening
