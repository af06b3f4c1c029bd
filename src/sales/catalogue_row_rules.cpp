/*
 * Turns articles, settings and cart lines into what a catalogue row displays and permits. The
 * price checks build on each other: gridShowsPrice starts from listShowsPrice, and the
 * agreed-price test is shared with saleAllowed and unitEquivalence. Most functions work from their
 * arguments alone, while articlePrice and unitEquivalence also look up prices and units through
 * the context. No state is kept between calls, so they can run in any order.
 */
#include "sales/catalogue_row_rules.h"

#include "app/value_conversions.h"
#include "data/readers_units.h"
#include "lang/lang.h"
#include "sales/customer_price.h"
#include "sales/price_lookup.h"
#include "sales/sale_quote.h"
#include "sales/sales_numbers.h"

#include <algorithm>

namespace CatalogueRowRules {

namespace {

// An unset Concertado counts as not agreed.
bool agreed(const Article &article)
{
    return article.Concertado.value_or(false);
}

} // namespace

double articlePrice(SalesContext &context, const Article &article)
{
    // Only an exact 0 falls through to the tariff lookup; any other value, even a negative one, is
    // returned as it stands.
    if (article.tarifa1 != 0)
        return article.tarifa1;
    return tariffPrice(context, customerPriceRequest(context, article.codic_article, article.unidadmedida))
        .preu.value_or(0);
}

bool listShowsPrice(const AppState &app, const Article &article)
{
    const CatalogueSettings &settings = app.settings;
    const bool signedIn = !app.user.isEmpty();
    // The no-discount rule also hides the price for a negative dto. Signing in stands in only for
    // showPreus: a signed-in user is still bound by the hiding settings and the agreed-price rule.
    return !settings.ocultarPrecioLinea && !(settings.ocultarPrecioSiArticleSinDto && article.dto <= 0)
        && (settings.showPreus || signedIn) && (!settings.ventaSiConcertado || agreed(article));
}

bool gridShowsPrice(const AppState &app, const Article &article)
{
    return listShowsPrice(app, article) && !app.settings.ocultarPrecioUnidad;
}

bool saleAllowed(const AppState &app, const Article &article)
{
    return (!app.settings.bloquearVentaSinStock || article.existencias > 0)
        && (!app.settings.ventaSiConcertado || agreed(article));
}

double statusStock(const CatalogueSettings &settings, const Article &article)
{
    // AUTO leaves the choice to the article, and any other setting gives the raw stock. With 4 in
    // stock and a default quantity of 6 the result is -2, so callers must expect negative figures.
    const bool multiples = settings.tipoSolomultiplo == QLatin1String("OBLIGATORIO")
        || (settings.tipoSolomultiplo == QLatin1String("AUTO") && article.solomultiplo.value_or(false));
    return multiples ? article.existencias - article.cant_defecto : article.existencias;
}

QString discountText(double percent, const CatalogueSettings &settings)
{
    QString text = SalesNumbers::formatNumber(SalesNumbers::Kind::Discount, percent, settings);
    // The point test protects whole numbers: without it "10" would be cut to "1". "10.00" loses
    // both zeros first and then the point left at its end.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

ArticleInCart articleInCart(const QList<CartLine> &lines, const QString &articleCode)
{
    ArticleInCart found;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const CartLine &line = lines.at(index);
        if (line.Cantidad == 0 || line.num_producto != articleCode || line.linea_cupon == QLatin1String("R")
            || line.es_promocion)
            continue;
        found.quantity += line.Cantidad;
        // The index is a position in the full list, skipped lines included: quantities 2 and 3 at
        // positions 0 and 4 give 5 and 4.
        found.lastLine = static_cast<int>(index);
    }
    return found;
}

std::optional<UnitEquivalence> unitEquivalence(SalesContext &context, const Article &article)
{
    const QString &base = article.unidadmedidabase;
    const QString &sale = article.unidadmedidaventa;
    if (base == sale || (context.app.settings.ventaSiConcertado && !agreed(article)))
        return std::nullopt;
    const QList<SaleableUnit> units = UnitReaders::readSaleableUnits(context.app, context.data, article.codic_article);
    const auto unitRow = [&units](const QString &code) {
        return std::find_if(units.cbegin(), units.cend(),
                            [&code](const SaleableUnit &unit) { return unit.unidadmedida == code; });
    };
    const auto saleRow = unitRow(sale);
    const auto baseRow = unitRow(base);
    // The end test must come before the read of cantidad, since the end iterator points at no row.
    if (saleRow == units.cend() || saleRow->cantidad == 0 || baseRow == units.cend())
        return std::nullopt;
    UnitEquivalence equivalence;
    equivalence.factor = saleRow->cantidad;
    equivalence.baseUnitName = Lang::unitName(baseRow->descripcion);
    // An empty sale unit is named after the base unit.
    equivalence.saleUnitName =
        Lang::unitName(UnitReaders::unitDescription(context.app, context.data, sale.isEmpty() ? base : sale));
    // The price is quoted for the base unit directly, not derived by dividing the sale unit's
    // price by the factor.
    equivalence.netBasePrice = SaleQuotes::quoteForUnitChoice(context, article.codic_article, base).price;
    return equivalence;
}

QString equivalenceText(const UnitEquivalence &equivalence, bool tallScreen)
{
    return Values::valueText(equivalence.factor) + u' ' + equivalence.baseUnitName + u'/' + equivalence.saleUnitName
        + (tallScreen ? QStringLiteral("\n") : QStringLiteral(", ")) + equivalence.baseUnitName + QStringLiteral(" a: ")
        + SalesNumbers::amountText(equivalence.netBasePrice) + QStringLiteral("€");
}

QList<DiscountStep> discountScale(const QList<QuantityScaleDiscount> &rows, const Article &article)
{
    QList<DiscountStep> steps;
    for (const QuantityScaleDiscount &row : rows) {
        if (row.codic_article == article.codic_article)
            steps.append({row.CANT_MINIMA != 0 ? row.CANT_MINIMA : 1, row.descuento});
    }
    // The article's own discount is only a fallback: one matching scale row, even of 0 percent,
    // keeps it out.
    if (steps.isEmpty() && article.dto != 0)
        steps.append({1, article.dto});
    return steps;
}

} // namespace CatalogueRowRules
