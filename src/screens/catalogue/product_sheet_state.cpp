/*
 * Builds the product sheet's state from the opening parameters, then from the article's record,
 * then from its units and price tiers. The order matters: the tariff price needs the sale unit,
 * and the unit description needs both units from the record. Without a record the state keeps its
 * defaults beside what the parameters gave.
 */
#include "screens/catalogue/product_sheet_state.h"

#include "app/file_safe_code.h"
#include "data/shared_connection.h"
#include "sales/customer_price.h"
#include "sales/price_lookup.h"
#include "startup/application.h"

namespace {

// An empty preferred field gives way to the fallback, and when both are empty the result is empty.
QString firstNonEmpty(const RowRecord &row, const char *preferred, const char *fallback)
{
    const QString value = row.text(QString::fromLatin1(preferred));
    return value.isEmpty() ? row.text(QString::fromLatin1(fallback)) : value;
}

// The tariff price in the sale unit, for an article without a net price.
double priceInSaleUnit(Application &app, const ProductSheetState &state)
{
    // Needs the code and sale unit already in the state; a tariff that gives no price counts as 0.
    return tariffPrice(app.sales(), customerPriceRequest(app.sales(), state.code, state.saleUnit)).preu.value_or(0);
}

void readRow(Application &app, ProductSheetState &state)
{
    // The record must be present here; load() checks that before calling.
    const RowRecord &row = *state.row;
    state.extendedDescription = row.text(QStringLiteral("desc_ampliada"));
    // Only this exact spelling is replaced; other forms of the tag stay in the text.
    state.extendedDescription.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    state.saleUnit = firstNonEmpty(row, "unidadmedidaventa", "unidadmedida");
    state.dispatchUnit = firstNonEmpty(row, "unidadmedida_expedicion", "unidadmedida");
    // A net price of 0 is read as no net price, and the tariff then decides. This must follow the
    // sale unit above, which the tariff request uses.
    state.price = row.number(QStringLiteral("preunet"));
    if (state.price == 0)
        state.price = priceInSaleUnit(app, state);
    state.stock = row.number(QStringLiteral("existencias"));
    state.discount = row.text(QStringLiteral("dto"));
    state.onDemand = row.flag(QStringLiteral("BajoPedido"));
    state.variant1 = row.text(QStringLiteral("variante1"));
    state.variant2 = row.text(QStringLiteral("variante2"));
    state.agreedPrice = row.flag(QStringLiteral("Concertado"));
    const QList<Article> &articles = app.data().articles;
    if (!articles.isEmpty() && articles.first().PrecioRecomendado)
        state.recommendedPrice = row.number(QStringLiteral("PrecioRecomendado"));
}

} // namespace

namespace ProductSheetLoading {

ProductSheetState load(Application &app, const ProductSheetParams &params)
{
    ProductSheetState state;
    state.code = params.codi;
    state.description = params.desc;
    state.cartLine = params.id;
    // The code itself stays unchanged for the data reads; only the folder name is made file-safe.
    state.folderName = FileSafeCode::toFileSafe(params.codi);
    state.addAllowed = !params.tipoSeleccion;
    state.hideBadge = params.fromSelector == 1;
    state.row = getArticleById(app.state(), app.data(), params.codi);
    if (state.row)
        readRow(app, state);
    readUnitsAndTiers(app, state);
    return state;
}

void readUnitsAndTiers(Application &app, ProductSheetState &state)
{
    // A dispatch unit of `K` takes precedence over the sale unit; with any other dispatch unit the
    // sale unit is described.
    const QString unit = state.dispatchUnit == QLatin1String("K") ? QStringLiteral("K") : state.saleUnit;
    state.unitDescription = ProductSheetReads::unitRowDescription(app.state(), app.data(), state.code, unit);
    state.tiers = ProductSheetReads::priceTiers(app.state(), app.data(), state.code);
}

} // namespace ProductSheetLoading
