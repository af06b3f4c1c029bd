/*
 * Answers, from the settings and the cart line at hand, which prices, amounts, badges and colours
 * the cart shows. The functions keep no state between calls, so they can be asked in any order and
 * at every drawing.
 */
#include "screens/cart/cart_display_rules.h"

#include "sales/price_display.h"
#include "sales/sales_numbers.h"

#include <algorithm>
#include <cmath>

namespace CartDisplayRules {

bool showCartInfo(const AppState &app)
{
    return !app.settings.ocultarInfoCarrito && !app.settings.ocultarPrecioSiArticleSinDto;
}

bool showLinePrice(const AppState &app, double articleDiscount)
{
    return PriceDisplay::amountsShown(app, articleDiscount);
}

double lineAmount(const AppState &app, const CartLine &line, bool document)
{
    if (!document && app.settings.preuNetPP)
        return line.Importe - line.Importe_DtoPP;
    return line.Importe;
}

// The discounts are amounts for the whole line, so they are divided by the quantity. With
// preuNetPP, an Importe of 100 less 2 over 4 units gives 24.5; without it, a price of 10 with an
// Importe_DtoCliPro of 4 over 4 units gives 9.
double unitPrice(const AppState &app, const CartLine &line)
{
    if (line.Cantidad == 0)
        return 0;
    // A stored document's amount is shown gross, yet its unit price is net of the early-payment
    // discount like a cart line's.
    const double price = app.settings.preuNetPP ? (line.Importe - line.Importe_DtoPP) / line.Cantidad
                                                : line.Precio_unitario - line.Importe_DtoCliPro / line.Cantidad;
    return std::isfinite(price) ? price : 0;
}

QString discountText(const AppState &app, double percent)
{
    QString number = SalesNumbers::formatNumber(SalesNumbers::Kind::Discount, percent, app.settings);
    // Without a point nothing is stripped, or 10 would become 1. With one, 12.50 ends as 12.5 and
    // 10.00 as 10.
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    return QStringLiteral("( ") + number + QStringLiteral("% )");
}

bool showsDiscountBadge(const AppState &app, const QList<QuantityScaleDiscount> &scale, const CartLine &line,
                        double articleDiscount, const std::function<bool()> &articleHasTableRow)
{
    if (app.settings.ocultarMarcaDescuento)
        return false;
    if (scale.isEmpty() && line.Tpc_DtoCliProd == 0)
        return false;
    // An article with a table row is judged by the scale alone, so an empty scale gives no badge
    // even when the line is discounted.
    if (articleHasTableRow())
        return std::any_of(scale.cbegin(), scale.cend(), [&line](const QuantityScaleDiscount &row) {
            return row.codic_article == line.num_producto;
        });
    return articleDiscount != 0;
}

QColor whiteTint()
{
    return Qt::white;
}

QColor giftTint()
{
    return QColor::fromRgbF(11 / 255.0, 102 / 255.0, 35 / 255.0, 0.1);
}

QColor outOfStockTint()
{
    return QColor::fromRgbF(205 / 255.0, 0, 0, 0.5);
}

QColor promotionTextColour()
{
    // The same green as giftTint, 11, 102, 35 of 255 in rounded fractions, but opaque.
    return QColor::fromRgbF(0.043f, 0.4f, 0.137f);
}

} // namespace CartDisplayRules
