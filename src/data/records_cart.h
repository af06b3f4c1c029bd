#pragma once

#include "data/record_fields.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The order being built. It lives twice: as rows of LINVENTATEMP and as `cartLines` with the
// header `cartHeader`; the sales engine keeps both in step on every change.

// One cart line (an entry of cartLines): every column of a LinVentaTemp row, under the
// column's own name, plus `cant_defecto`, the step by which the cart changes the quantity.
// `idlinea` is the key by which a line's row is found.
#define PELLAMO_CART_LINE_COLUMNS(TEXT, NUMBER, INTEGER, FLAG) \
    TEXT(tipodocumento) \
    INTEGER(num_factura) \
    INTEGER(Lin_factura) \
    TEXT(serie_factura) \
    INTEGER(num_pedido) \
    INTEGER(Lin_pedido) \
    TEXT(serie_pedido) \
    INTEGER(num_albaran) \
    INTEGER(lin_albaran) \
    TEXT(serie_albaran) \
    TEXT(num_producto) \
    TEXT(Descripcion) \
    NUMBER(Cantidad) \
    NUMBER(Cantidad_pendiente) \
    NUMBER(Cantidad_albaranada) \
    NUMBER(Cantidad_facturada) \
    NUMBER(Precio_unitario) \
    NUMBER(Tpc_DtoCliProd) \
    NUMBER(Tpc_DtoCliProd2) \
    NUMBER(Tpc_DtoCantidad) \
    NUMBER(TPC_DtoCom) \
    NUMBER(TPC_DtoPP) \
    NUMBER(Tpc_impost1) \
    NUMBER(Tpc_impost2) \
    NUMBER(Tpc_ecoterm) \
    NUMBER(Importe) \
    NUMBER(Importe_IvaIncl) \
    NUMBER(Importe_impost1) \
    NUMBER(Importe_impost2) \
    NUMBER(Importe_Ecoterm) \
    NUMBER(Importe_DtoPP) \
    NUMBER(Importe_DtoCliPro) \
    NUMBER(Importe_DtoCantidad) \
    TEXT(Fecha_pedido) \
    TEXT(Fecha_envio) \
    TEXT(Fecha_vto) \
    TEXT(codigo_tarifa) \
    TEXT(Grup_Iva) \
    TEXT(codic_venedor) \
    TEXT(RefCliente) \
    FLAG(PreuModificat) \
    TEXT(Familia) \
    TEXT(barcode) \
    TEXT(cod_proveidor) \
    TEXT(codic_client) \
    NUMBER(tpc_comisio) \
    NUMBER(import_comisio) \
    FLAG(enviatmail) \
    FLAG(enviatxml) \
    FLAG(enviatftp) \
    FLAG(impresa) \
    TEXT(lote) \
    TEXT(fechalote) \
    TEXT(serieinumero) \
    TEXT(observacions) \
    FLAG(RetencionSN) \
    TEXT(Codigo_almacen) \
    FLAG(stockSN) \
    TEXT(tipo) \
    NUMBER(importe_dtocom) \
    FLAG(Desglose) \
    NUMBER(TPC_ImpuestoEspecial) \
    NUMBER(Importe_ImpuestoEspecial) \
    TEXT(ImpuestoEspecial) \
    NUMBER(Cajas) \
    TEXT(subfamilia) \
    TEXT(unidadmedida) \
    NUMBER(UltimDescompte) \
    NUMBER(punts) \
    TEXT(codigo_promocion) \
    TEXT(codigo_linpromocion) \
    TEXT(linea_promocion) \
    FLAG(es_promocion) \
    FLAG(precioPersonalizado) \
    FLAG(es_bonificacion) \
    FLAG(puntsSN) \
    NUMBER(cantidad_anulada) \
    TEXT(VARIANTE1) \
    TEXT(VARIANTE2) \
    TEXT(VARIANTE3) \
    TEXT(VARIANTE4) \
    TEXT(CampoLibre1) \
    TEXT(CampoLibre2) \
    TEXT(CampoLibre3) \
    TEXT(CampoLibre4) \
    NUMBER(precioud) \
    NUMBER(importe_descuento) \
    NUMBER(importe_descuento_uni) \
    INTEGER(codi_entrega) \
    INTEGER(idlinea) \
    FLAG(preufixe) \
    TEXT(codigo_cupon) \
    TEXT(linea_cupon) \
    FLAG(es_cupon) \
    TEXT(dVARIANTE1) \
    TEXT(dVARIANTE2) \
    TEXT(CampoLibre5) \
    TEXT(CampoLibre6) \
    TEXT(CampoLibre7) \
    TEXT(CampoLibre8) \
    TEXT(CampoLibre9) \
    TEXT(CampoLibre10) \
    NUMBER(TPC_DtoCupon) \
    NUMBER(Importe_DtoCupon)

struct CartLine
{
    PELLAMO_CART_LINE_COLUMNS(PELLAMO_FIELD_TEXT, PELLAMO_FIELD_NUMBER, PELLAMO_FIELD_INTEGER, PELLAMO_FIELD_FLAG)

    double cant_defecto = 1; // not a column: the default quantity of the line's article and unit
};

// The cart header (cartHeader). Its amounts are computed only by the order totals; the
// addresses, the delivery date and the paid flag are set by the cart and delivery screens.
// Emptying the cart resets it to these start values.
struct CartHeader
{
    // Totals (the order totals; TPC_descCIAL also by the cart reader and line insertion).
    double total = 0; // lines after early-payment and commercial discounts, before taxes
    double base = 0;  // sum of the lines' Importe
    double Importe_Impost1 = 0;
    double Importe_Impost2 = 0;
    double total_descPP = 0;
    double total_descCIAL = 0;
    double total_iva = 0;
    double Importe_total = 0; // with taxes and shipping
    double TPC_ecoterm = 0;
    double total_ivainclos = 0;
    double totuds = 0; // sum of the lines' quantities
    double cost = 0;
    double TPC_descPP = 0;
    double importe_portes = 0; // shipping charge added, or 0
    double TPC_descCIAL = 0;   // commercial discount percent in force for every line

    // Fiscal address, copied from the customer by the cart.
    QString domicili;
    QString ciutat;
    QString provincia;
    QString cp;
    QString pais;
    QString telefon;

    // Delivery address, from a delivery address or the customer.
    QString nom_entrega;
    QString dom_entrega;
    QString pob_entrega;
    QString pro_entrega;
    QString cp_entrega;
    QString pais_entrega;
    QString tel_entrega;
    QString pers_entrega;
    std::optional<qint64> codigo_entrega; // none while no numbered address was chosen
    QString observacions;

    QString fecha_envio;   // delivery date, eight digits year, month, day; "" when none
    bool facturat = false; // paid by card
};
