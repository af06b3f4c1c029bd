#pragma once

#include "app/setting_values.h"

#include <QString>

// Ordering rules: limits and the order discount, delivery data and observations, online
// stock, card payment, shipping charges, vouchers, promotions and coupons.
struct OrderingSettings
{
    // Limits and order discount (amounts in euros, percentages as percent numbers).
    bool bloquearVentaSinStock = false;     // no sale without stock
    double bloquearVentaImporteMinimo = 50; // minimum order amount; 0: none
    double importeParaDescuento = 0;        // order amount that earns the discount
    double descuentoAplicado = 0;           // order discount, percent; 0 none
    QString formPreGuardar;                 // a scene the cart opens instead of sending

    // Delivery data and observations.
    bool mostrarInfoPedidoEntrega = false;                   // turned on at load by any visualizar* switch
    bool visualizarFechaEntrega = false;                     // delivery form: the date
    bool visualizarDirEntrega = false;                       // delivery form: the address
    bool visualizarObservaciones = true;                     // delivery form: observations
    QString dataEntrega = QStringLiteral("OCULTAR");         // "OCULTAR", "MOSTRAREDITAR", else shown
    bool editEntrega = false;                                // delivery address typed in, required
    bool selEntrega = true;                                  // delivery address picked from stored
    bool editObservacions = true;                            // observations can be typed
    int maxcharObservacions = 50;                            // bytes of text
    int diasEntrega = 1;                                     // days from today to the first delivery
    QString horaLimiteEntrega;                               // "HH:MM" cut-off; empty: none
    bool checkFestivos = false;                              // no delivery on holidays
    bool showAlertFechaEntrega = false;                      // alert with the first delivery date
    bool observacionesLinea = true;                          // cart lines take observations
    QString observLinCategoria = QStringLiteral("0002-201"); // only in this category; "" any
    bool ocultarInfoCarrito = false;                         // cart hides line amounts and the totals panel

    // Online stock, payment, shipping and vouchers.
    bool revisarStockOnline = false;           // stock asked online before sending
    bool revisarStockOnlinePorCliente = false; // online stock asked per customer
    bool pagoObligatorio = false;              // card payment required
    bool pagoTPVPedido = false;                // orders paid by card
    bool pagoTPVCobros = false;                // pending charges paid by card
    bool pagoPortesAgencia = false;            // carrier's shipping charge added
    bool vales = false;                        // cart offers vouchers even with none stored
    // Merchant code and key that only the online query server hands out; they mark test
    // payments on the payment page.
    QString fuc;
    SecretText claveTPV;

    // Promotions and coupons.
    bool showPromociones = true;     // promotions for signed-in users
    bool showCupones = false;        // coupons offered
    bool dtoCuponesEnPedido = false; // coupon percent joins line discount
    QString modoAplicarDtoCupones;   // "SUMARCASCADA": in cascade; else added
};
