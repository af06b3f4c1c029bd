#pragma once

#include "sales/sales_context.h"

#include <QString>

#include <optional>

// Adding an article to the cart (InsertemLinia): every way into the cart goes through here.

// A line request; absent fields take the defaults shown.
struct LineRequest
{
    QString num_producto;           // the article: required
    std::optional<double> Cantidad; // quantity in the unit; 1 when absent
    QString unidadmedida;           // "" the article's base unit
    double kilos = 0;               // boxes or weight, kept as Cajas
    QString observacions;
    QString VARIANTE1;
    QString VARIANTE2;
    QString dVARIANTE1;
    QString dVARIANTE2;
    double pvpFijo = 0;     // a promotion's or coupon's fixed price; > 0 replaces the tariff
    QString tipoLineaPromo; // "O" product, "R" gift, "" none
    QString codPromo;
    qint64 codLinPromo = 0;
    QString tipoLineaCupon; // "R" gift, or the role the coupon selector gives
    QString codCupon;
};

// InsertemLinia: prices the article (its taxes by the customer's and article's tax groups, the
// fixed price or the tariff price, else the article's CampoLibre10; the discount search unless
// the price is fixed; 100 % for gift lines; early-payment, commercial and covered coupon
// discounts), appends the line to cartLines, recalculates the order totals and stores the row.
// The first line of a cart gives the order its number (local date and time, 14 digits).
// Returns false, adding nothing, when the article is not in `articles`.
bool insertLine(SalesContext &context, const LineRequest &request);
