#pragma once

#include "app/setting_values.h"

#include <QString>

// Ordering rules: limits and the order discount, delivery data and observations, online
// stock, card payment, shipping charges, vouchers, promotions and coupons.
struct OrderingSettings
{
    // Limits and order discount (amounts in euros, percentages as percent numbers).
    bool bloquearVentaSinStock = false;
    double bloquearVentaImporteMinimo = 50; // minimum order amount; 0: none
    double importeParaDescuento = 0;
    double descuentoAplicado = 0;
    QString formPreGuardar; // a scene the cart opens instead of sending

    // Delivery data and observations.
    bool mostrarInfoPedidoEntrega = false; // turned on at load by any visualizar* switch
    bool visualizarFechaEntrega = false;
    bool visualizarDirEntrega = false;
    bool visualizarObservaciones = true;
    QString dataEntrega = QStringLiteral("OCULTAR"); // "OCULTAR", "MOSTRAREDITAR", else shown
    bool editEntrega = false;
    bool selEntrega = true;
    bool editObservacions = true;
    int maxcharObservacions = 50; // bytes of text
    int diasEntrega = 1;
    QString horaLimiteEntrega; // "HH:MM" cut-off; empty: none
    bool checkFestivos = false;
    bool showAlertFechaEntrega = false;
    bool observacionesLinea = true;
    QString observLinCategoria = QStringLiteral("0002-201");
    bool ocultarInfoCarrito = false;

    // Online stock, payment, shipping and vouchers.
    bool revisarStockOnline = false;
    bool revisarStockOnlinePorCliente = false;
    bool pagoObligatorio = false;
    bool pagoTPVPedido = false;
    bool pagoTPVCobros = false;
    bool pagoPortesAgencia = false;
    bool vales = false;
    // Merchant code and key that only the online query server hands out; they mark test
    // payments on the payment page.
    QString fuc;
    SecretText claveTPV;

    // Promotions and coupons.
    bool showPromociones = true;
    bool showCupones = false;
    bool dtoCuponesEnPedido = false;
    QString modoAplicarDtoCupones; // "SUMARCASCADA": in cascade; else added
};
