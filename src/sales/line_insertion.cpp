#include "sales/line_insertion.h"

#include "app/date_text.h"
#include "app/value_conversions.h"
#include "sales/cart_line_store.h"
#include "sales/coupon_coverage.h"
#include "sales/coupon_records.h"
#include "sales/line_pricing.h"
#include "sales/order_totals.h"
#include "sales/price_lookup.h"
#include "sales/sales_database.h"
#include "sales/sales_numbers.h"

namespace {

struct LinePrice
{
    double price = 0;
    QString tariff;
    bool fixed = false;
};

LinePrice priceOf(SalesContext &context, const LineRequest &request, const SaleArticle &article, double quantity,
                  double taxes)
{
    if (request.pvpFijo > 0)
        return {request.pvpFijo, QString(), true};
    const Customer &customer = context.data.customer;
    const PriceAnswer answer = tariffPrice(context,
                                           {customer.codic_tarifa, request.num_producto, customer.codic_client,
                                            customer.codic_tarifa2, request.unidadmedida, quantity, taxes});
    LinePrice price{answer.preu.value_or(0), answer.tarifa, answer.preufixe};
    if (price.price == 0)
        price.price = Values::numberOrZero(article.CampoLibre10);
    return price;
}

// The new line's record with what identifies it: order, promotion and coupon marks, article,
// customer, unit, variants and the caller's texts. Its prices and amounts come after.
CartLine newLineRecord(const SalesContext &context, const LineRequest &request, const SaleArticle &article,
                       const QDateTime &now)
{
    CartLine line;
    line.tipodocumento = QStringLiteral("P");
    line.tipo = QStringLiteral("P");
    line.num_pedido = context.app.orderNumber.toLongLong();
    line.idlinea = context.app.lastLineId;
    line.codigo_promocion = request.codPromo;
    line.codigo_linpromocion = QString::number(request.codLinPromo);
    line.es_promocion = !request.tipoLineaPromo.isEmpty();
    line.linea_promocion = request.tipoLineaPromo;
    line.codigo_cupon = request.codCupon;
    line.es_cupon = !request.tipoLineaCupon.isEmpty();
    line.linea_cupon = request.tipoLineaCupon;
    line.Fecha_pedido = DateText::databaseDate(now.date());
    line.codic_client = context.data.customer.codic_client;
    line.num_producto = request.num_producto;
    line.Descripcion = article.desc_article;
    line.observacions = request.observacions;
    line.Grup_Iva = article.codic_ivapro;
    line.Familia = article.familia;
    line.subfamilia = article.SubFamilia;
    line.cod_proveidor = article.cod_proveidor;
    line.unidadmedida = request.unidadmedida;
    line.Cajas = request.kilos;
    line.VARIANTE1 = request.VARIANTE1;
    line.dVARIANTE1 = request.dVARIANTE1;
    line.VARIANTE2 = request.VARIANTE2;
    line.dVARIANTE2 = request.dVARIANTE2;
    line.precioPersonalizado = request.pvpFijo > 0;
    return line;
}

// The applied coupon's percentage, only on the lines its reward covers. Such a line is marked
// as the coupon's, with the role its application gives, so that removing the coupon finds it
// and takes its discount away again.
void applyCouponPercentage(const SalesContext &context, CartLine &line)
{
    const CouponPtr &coupon = context.data.appliedCoupon;
    if (!coupon || !(coupon->TPC_DtoCupon > 0)
        || !couponCoversLine(*coupon, {line.num_producto, line.Familia, line.cod_proveidor}))
        return;
    // As in the coupon's application: only a reward on every line takes a line of another coupon.
    const bool ofAnotherCoupon = line.es_cupon && line.codigo_cupon != coupon->Codigo;
    if (ofAnotherCoupon && coupon->TipoRegalo != QLatin1String("2"))
        return;
    line.TPC_DtoCupon = coupon->TPC_DtoCupon;
    line.Importe_DtoCupon = line.Importe * coupon->TPC_DtoCupon / 100;
    line.codigo_cupon = coupon->Codigo;
    line.es_cupon = true;
    line.linea_cupon = CouponRecords::percentRole(coupon->TipoRegalo);
}

} // namespace

bool insertLine(SalesContext &context, const LineRequest &request)
{
    AppState &app = context.app;
    DataState &data = context.data;
    app.stockChecked = false;
    const std::optional<SaleArticle> article = readSaleArticle(context, request.num_producto);
    if (!article)
        return false;

    const QString byTaxGroups = QStringLiteral("codic_ivaneg = ? AND codic_ivapro = ?");
    const QVariantList taxGroups{data.customer.codic_ivaneg, article->codic_ivapro};
    const double tax1 = SalesDatabase::lookupNumber(context, QStringLiteral("impost1"), QStringLiteral("grupiva"),
                                                    byTaxGroups, taxGroups);
    const double tax2 = SalesDatabase::lookupNumber(context, QStringLiteral("impost2"), QStringLiteral("grupiva"),
                                                    byTaxGroups, taxGroups);
    const double quantity = request.Cantidad.value_or(1);
    const LinePrice price = priceOf(context, request, *article, quantity, tax1 + tax2);

    double discount1 = 0;
    if (!price.fixed) {
        discount1 = findDiscount(context,
                                 discountRequestFor(context, request.num_producto, *article, price.tariff,
                                                    request.unidadmedida, quantity))
                        .dto;
    }
    if (isGiftLine(request.tipoLineaPromo, request.tipoLineaCupon))
        discount1 = 100;

    // The header holds its percentage as a number; 0 stands for "not set yet", and taking the
    // customer's again when it is 0 changes nothing the totals would not.
    if (data.cartHeader.TPC_descCIAL == 0)
        data.cartHeader.TPC_descCIAL = customerCommercialDiscount(context);
    double pricePerBaseUnit = price.price;
    if (app.settings.unidadesMedida || app.settings.informarPrecioud)
        pricePerBaseUnit = price.price / contentInBaseUnits(context, request.num_producto, request.unidadmedida);

    ++app.lastLineId;
    const double defaultQuantity = defaultQuantityForUnit(context, request.num_producto, request.unidadmedida);
    const QDateTime now = context.now();
    if (app.orderNumber.isEmpty() || app.orderNumber == QLatin1String("0"))
        app.orderNumber = now.toString(QStringLiteral("yyyyMMddHHmmss"));

    CartLine line = newLineRecord(context, request, *article, now);
    priceLine(line,
              {price.price, quantity, discount1, 0, data.earlyPaymentDiscountPercent, data.cartHeader.TPC_descCIAL,
               tax1, tax2});
    line.codigo_tarifa = price.tariff;
    line.precioud = SalesNumbers::roundedAmount(pricePerBaseUnit);
    line.cant_defecto = defaultQuantity;
    applyCouponPercentage(context, line);

    data.cartLines.append(line);
    // The totals may rewrite every row (a discount that switches) and the new row follows:
    // one commit for all of it.
    SalesDatabase::BatchTransaction writes(context);
    recalculateTotals(context);
    CartLineStore::updateLine(context, data.cartLines.last());
    return true;
}
