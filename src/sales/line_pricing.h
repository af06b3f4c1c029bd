#pragma once

#include "data/records_cart.h"
#include "sales/discount_search.h"
#include "sales/sales_context.h"

#include <QString>

#include <optional>

// What line insertion and line recalculation share: the amounts of a line in cascade, the
// article fields a line is priced with, and the customer's commercial discount.

// Inputs and results of a line's amounts. Each amount is computed as the back office computes
// it, in this order, with nothing rounded:
//   gross g = price x q; discount d = g x discount1 / 100, plus (g - d) x discount2 / 100 when
//   discount 2 is set; early payment pp = (g - d) x earlyPayment / 100; commercial
//   c = (g - d - pp) x commercial / 100; base b = g - d - c - pp; tax n = b x taxn / 100;
//   Importe = g - d.
struct LineInputs
{
    double price = 0;
    double quantity = 1;
    double discount1 = 0;
    double discount2 = 0;
    double earlyPayment = 0; // tpcdtoPP
    double commercial = 0;   // the header's TPC_descCIAL
    double tax1 = 0;
    double tax2 = 0;
};

struct LineAmounts
{
    double gross = 0;
    double discount = 0;     // Importe_DtoCliPro
    double earlyPayment = 0; // Importe_DtoPP
    double commercial = 0;   // importe_dtocom
    double base = 0;
    double tax1 = 0;
    double tax2 = 0;
    double importe = 0;
};

LineAmounts computeLineAmounts(const LineInputs &inputs);

// Prices `line` with `inputs`: its percentages and its amounts as computeLineAmounts gives them
// (from the unrounded price), and its stored price rounded to 2 decimals.
void priceLine(CartLine &line, const LineInputs &inputs);

// The `articles` fields a line is priced with (the last row of a repeated code).
struct SaleArticle
{
    QString desc_article;
    QString codic_ivapro;
    QString familia;
    QString SubFamilia;
    QString grupo_descuento;
    QString cod_proveidor;
    QString CampoLibre10;
};
std::optional<SaleArticle> readSaleArticle(SalesContext &context, const QString &code);

// The discount request for an article priced by `tariff`, for the signed-in customer.
DiscountRequest discountRequestFor(const SalesContext &context, const QString &code, const SaleArticle &article,
                                   const QString &tariff, const QString &unit, double quantity);

// The signed-in customer's commercial discount: the record's `dto_Cial` once the customer's row
// has been read into it; before that, the `dto_Cial` of the customer's own row of `clients`
// (0 when there is none), kept in the record.
double customerCommercialDiscount(SalesContext &context);

// A gift line of a promotion or a coupon: its discount 1 is always 100.
bool isGiftLine(const QString &promotionLineType, const QString &couponLineType);
