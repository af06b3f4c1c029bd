#pragma once

#include "app/setting_values.h"
#include "data/records_catalogue.h"
#include "sales/sales_context.h"

#include <QString>

// What an article shows and whether it may be sold: stock, on demand, out of stock, agreed
// price required. Without a signed-in user every article is saleable and shows nothing.

struct ProductStatus
{
    QString text;
    Colour colour{1, 1, 1};
    bool available = true; // its stock counts as available
    bool saleable = true;
};

// getTextColorStock: stock above 0 (or an article with variants, when variants are on) is
// available, green, with the stock words or, for TipoStock "NUMERICO", the figure; else on
// demand (ColorBajoPedido, available); else out of stock (red, not available). TipoStock "" or
// "NOMOSTRAR" shows no text. `saleable` is left true.
ProductStatus stockStatus(const AppState &app, double stock, bool onDemand, const QString &variant1,
                          const QString &variant2);

// getTextColorConcertado: with VentaSiConcertado, an article without an agreed price shows the
// consultation text in upper case, blue, and may not be sold.
ProductStatus agreedPriceStatus(const AppState &app, bool agreedPrice);

// getParamsProductStatus: the agreed-price status first; for a still saleable article the stock
// status when stock is shown or sales without stock are blocked (then only available stock sells).
ProductStatus productStatus(const AppState &app, double stock, bool onDemand, const QString &variant1,
                            const QString &variant2, bool agreedPrice);

// getStatusByArticle: whether an article row may be sold (its stock, on-demand and agreed-price
// flags, no variants).
bool isArticleSaleable(const AppState &app, const Article &article);

// shouldShowStatusFilter: a signed-in user, and stock shown, sales without stock blocked,
// agreed prices required, or some article sold on demand.
bool shouldShowStatusFilter(SalesContext &context);

// esPromocionValida: the promotion line still exists and today (local date) lies within its
// promotion's dates, both days included.
bool isPromotionLineValid(SalesContext &context, const QString &promotion, const QString &line);
