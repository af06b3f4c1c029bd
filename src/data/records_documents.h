#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The customer's documents: history, receipts and commercial documents.

// One entry of historyDocuments: a back-office document of `capdocs` (disp 0) or an order sent from
// this device, of `capventa` (disp 1, tipo "P").
struct HistoryDocument
{
    qint64 num_pedido = 0;
    QString fecha;
    double total = 0;
    double total_iva = 0;
    double Importe_total = 0;
    QString observacions;
    QString serie;
    QString tipo;
    QString hora;
    double Importe_Impost1 = 0;
    double Importe_Impost2 = 0;
    QString entrega;                      // delivery date
    int disp = 0;                         // 1 for an order sent from this device
    QString fechavto;                     // due date; "" for local orders
    std::optional<double> importe_portes; // none when `capdocs` has no shipping column
};

// One entry of receipts: a receipt of `CapCobros`.
struct Receipt
{
    qint64 num_factura = 0;
    QString serie;
    QString fecha;
    QString fechavto; // due date
    double total = 0;
    double Importe_pendiente = 0; // amount still due
    QString forma_pago;
    QString serie_cobro;
    qint64 num_cobro = 0;
    qint64 efecto = 0;
};

// One commercial document (PDF) of DOCUMENTOSCOMERCIALES.
struct CommercialDocument
{
    QString NOMBRE;
    QString DESCRIPCION;
    QString FICHERO;
    QString RUTA; // "" when NULL
};
