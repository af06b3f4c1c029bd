/*
 * Works out what a replenishment row shows, in layers. It starts from the article's own unit and
 * price, then lets the cart's lines replace them for a signed-in user, and last adds what depends
 * on the final unit, such as its name and its content in base units. Nothing is stored: the result
 * is built anew on each call from the article, the cart and the settings.
 */
#include "sales/replenishment_values.h"

#include "app/value_conversions.h"
#include "data/readers_units.h"
#include "sales/customer_price.h"
#include "sales/price_lookup.h"

namespace Replenishment {

namespace {

// The unit picked by the user wins over the sales unit, and that over the article's plain unit. A
// cart line's unit may still replace it in readCart.
QString chosenUnit(const Article &article)
{
    if (!article.unidadMedidaSeleccionada.isEmpty())
        return article.unidadMedidaSeleccionada;
    if (!article.unidadmedidaventa.isEmpty())
        return article.unidadmedidaventa;
    return article.unidadmedida;
}

// Lines with quantity 0, lines marked "R" in linea_cupon and promotion headers do not count. The
// unit price in readCart relies on this, as it divides by the line's quantity.
bool isCounting(const CartLine &line, const QString &article)
{
    return line.num_producto == article && line.Cantidad != 0 && line.linea_cupon != QLatin1String("R")
        && !line.es_promocion;
}

double lineAmount(const AppState &app, const CartLine &line)
{
    return app.settings.preuNetPP ? line.Importe - line.Importe_DtoPP : line.Importe;
}

// One chosen unit's price by the lookup every view uses; with a tariff unit the edition names,
// the first tariff price whatever its unit.
double shownUnitPrice(SalesContext &context, const Article &article, const QString &unit)
{
    const bool tariffUnit = !context.app.settings.mostrarStrUMPrecioTarifa.isEmpty();
    // A non-zero tarifa1 is used as it stands, without a lookup. SaleResultCart::changeUnit writes
    // the discounted price of the new unit there.
    if (!tariffUnit && article.tarifa1 != 0)
        return article.tarifa1;
    const QString asked = tariffUnit ? QStringLiteral("%") : unit;
    const double price =
        tariffPrice(context, customerPriceRequest(context, article.codic_article, asked)).preu.value_or(0);
    return tariffUnit && price == 0 ? article.tarifa1 : price;
}

void readCart(SalesContext &context, const Article &article, ReplenishmentValues &values)
{
    const AppState &app = context.app;
    for (qsizetype index = 0; index < context.data.cartLines.size(); ++index) {
        const CartLine &line = context.data.cartLines.at(index);
        if (!isCounting(line, article.codic_article))
            continue;
        // Without variants the first counting line gives all the values and the loop ends. With
        // variants each counting line adds to the sums, while the unit and the price before
        // discount stay the article's.
        if (!values.withVariants) {
            values.cartQuantity = line.Cantidad;
            values.cartAmount = lineAmount(app, line);
            values.cartLine = static_cast<int>(index);
            values.unit = line.unidadmedida;
            // With net prices, an Importe of 20 less an Importe_DtoPP of 1 over 4 units gives
            // 4.75. Otherwise a Precio_unitario of 5 less an Importe_DtoCliPro of 2 over 4 units
            // gives 4.5.
            values.unitPrice = app.settings.preuNetPP ? (line.Importe - line.Importe_DtoPP) / line.Cantidad
                                                      : line.Precio_unitario - line.Importe_DtoCliPro / line.Cantidad;
            values.priceBeforeDiscount = line.Precio_unitario;
            return;
        }
        values.cartQuantity += line.Cantidad;
        values.cartAmount += lineAmount(app, line);
        if (values.cartLine < 0)
            values.cartLine = static_cast<int>(index);
    }
    // Variants may differ in price, so the row shows the average: 2 for 10 and 3 for 20 give 30 /
    // 5 = 6. With no positive amount the price looked up earlier stays.
    if (values.withVariants && values.cartAmount > 0)
        values.unitPrice = values.cartAmount / values.cartQuantity;
}

// The price for one base unit (or, with "%", one of any unit) less the customer's discount.
double netBasePrice(SalesContext &context, const Article &article, const QString &unit)
{
    const CustomerPrice found =
        customerPrice(context, article.codic_article, unit,
                      DiscountKeys{article.familia, article.subfamilia, article.grupo_descuento});
    // The discount is a percent: a price of 8 with 25 off gives 6.
    return found.price * (1 - found.discount / 100);
}

void readBasePrice(SalesContext &context, const Article &article, ReplenishmentValues &values)
{
    const CatalogueSettings &settings = context.app.settings;
    // The base unit setting wins when both are set.
    if (settings.mostrarPrecioUnidadBase) {
        values.basePrice = netBasePrice(context, article, article.unidadmedidabase);
        values.baseUnitName = UnitReaders::unitDescription(context.app, context.data, article.unidadmedidabase);
    } else if (!settings.mostrarStrUMPrecioTarifa.isEmpty()) {
        values.basePrice = netBasePrice(context, article, QStringLiteral("%"));
        values.baseUnitName = settings.mostrarStrUMPrecioTarifa;
    }
}

} // namespace

ReplenishmentValues valuesFor(SalesContext &context, const Article &article)
{
    const AppState &app = context.app;
    ReplenishmentValues values;
    values.unit = chosenUnit(article);
    const double step = defaultQuantityForUnit(context, article.codic_article, values.unit);
    // A step of 0 would leave plus and minus without effect, so it becomes 1.
    values.step = step == 0 ? 1 : step;
    values.unitPrice = shownUnitPrice(context, article, values.unit);
    values.priceBeforeDiscount = Values::numberOrZero(article.CampoLibre10.text());
    // Must be set before readCart, which chooses between one line and the sum of lines by it.
    values.withVariants = app.settings.conVariantes && !(article.variante1.isEmpty() && article.variante2.isEmpty());
    if (!app.user.isEmpty())
        readCart(context, article, values);
    // A unit the unit table does not name reads as the article's own unit name, so a price is
    // never left with a dangling " / ".
    if (!values.unit.isEmpty())
        values.unitDescription = UnitReaders::unitDescription(context.app, context.data, values.unit);
    if (values.unitDescription.isEmpty())
        values.unitDescription = article.descripcion;
    readBasePrice(context, article, values);
    if (app.settings.mostrarEquivalenciaUMReposicion && !values.unit.isEmpty()) {
        values.equivalence = UnitReaders::unitContent(context.app, context.data, article.codic_article, values.unit);
        values.equivalenceUnit = article.unidadmedidabase;
    }
    return values;
}

double steppedQuantity(double quantity, double step, bool up)
{
    // With a step of 2, minus takes 3 to 1 and then to 0, not -1; plus then leads to 2, so the
    // quantity need not return to where it began.
    if (up)
        return quantity + step;
    return std::max(0.0, quantity - step);
}

} // namespace Replenishment
