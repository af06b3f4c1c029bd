#include "sales/line_recalculation.h"

#include "data/shared_connection.h"
#include "sales/cart_line_store.h"
#include "sales/discount_search.h"
#include "sales/line_pricing.h"
#include "sales/order_totals.h"
#include "sales/price_lookup.h"
#include "sales/sales_database.h"

#include <optional>

namespace {

struct Repriced
{
    double price = 0;
    double discount1 = 0;
};

// Nothing when the article is no longer in the catalogue: no tariff row and no article row are
// left to price it, and pricing it at 0 would lose the price the line was sold at.
std::optional<Repriced> reprice(SalesContext &context, const CartLine &line, double quantity)
{
    const std::optional<SaleArticle> article = readSaleArticle(context, line.num_producto);
    if (!article)
        return std::nullopt;
    const Customer &customer = context.data.customer;
    const PriceAnswer answer =
        tariffPrice(context,
                    {customer.codic_tarifa, line.num_producto, customer.codic_client, customer.codic_tarifa2,
                     line.unidadmedida, quantity, line.Tpc_impost1 + line.Tpc_impost2});
    Repriced result{answer.preu.value_or(0), line.Tpc_DtoCliProd};
    if (!answer.preufixe) {
        result.discount1 = findDiscount(context,
                                        discountRequestFor(context, line.num_producto, *article, answer.tarifa,
                                                           line.unidadmedida, quantity))
                               .dto;
    }
    // A gift stays free whatever the tariffs say now.
    if (isGiftLine(line.linea_promocion, line.linea_cupon))
        result.discount1 = 100;
    return result;
}

} // namespace

void recomputeLine(SalesContext &context, CartLine &line, Repricing repricing)
{
    context.app.stockChecked = false;
    checkDbConn(context.app, context.data, QStringLiteral("RecalculaLinea"));
    const DataState &data = context.data;
    const double quantity = line.Cantidad;
    double price = line.Precio_unitario;
    double discount1 = line.Tpc_DtoCliProd;
    if (repricing == Repricing::LookUpAgain) {
        if (const std::optional<Repriced> repriced = reprice(context, line, quantity)) {
            price = repriced->price;
            discount1 = repriced->discount1;
        }
    }
    priceLine(line,
              {price, quantity, discount1, line.Tpc_DtoCliProd2, data.earlyPaymentDiscountPercent,
               data.cartHeader.TPC_descCIAL, line.Tpc_impost1, line.Tpc_impost2});
    line.Tpc_DtoCantidad = 0;
    line.Importe_DtoCantidad = 0;
    line.importe_descuento = 0;
}

void recalculateLine(SalesContext &context, CartLine &line, Repricing repricing)
{
    recomputeLine(context, line, repricing);
    // The totals may rewrite every row (a discount that switches) and the line's row follows:
    // one commit for all of it.
    SalesDatabase::BatchTransaction writes(context);
    recalculateTotals(context);
    CartLineStore::updateLine(context, line);
}
