#pragma once

#include "data/record_fields.h"
#include "data/row_record.h"

#include <QString>

// The signed-in customer (customer): the customer's row of `clients`, every column, filled by
// the configuration reader. NULL columns read as "" or 0 in the typed fields; `row` keeps the
// row whole as read, for the rules that tell NULL from empty (habitual products keep other
// customers' rows while the code is NULL) and for columns a data package adds (`Concertados`).
// `dto_Cial` is 0 when NULL.
#define PELLAMO_CUSTOMER_COLUMNS(TEXT, NUMBER, INTEGER, FLAG) \
    INTEGER(id) \
    TEXT(codic_client) \
    TEXT(nom_client) \
    TEXT(nom_comercial) \
    TEXT(domicili) \
    TEXT(ciutat) \
    TEXT(provincia) \
    TEXT(nif) \
    TEXT(telefon) \
    TEXT(dom_entrega) \
    TEXT(pob_entrega) \
    TEXT(pro_entrega) \
    TEXT(observacions) \
    FLAG(Marcat) \
    NUMBER(descompte) \
    FLAG(Recarrec) \
    TEXT(CODI_REPRE) \
    TEXT(HORARI_ENTREGA) \
    TEXT(Banc) \
    TEXT(numero_compte) \
    TEXT(email) \
    FLAG(ClientNou) \
    INTEGER(num_dispositivo) \
    TEXT(codic_tarifa) \
    TEXT(codi_formapago) \
    TEXT(codi_termpaga) \
    TEXT(dia_pago) \
    TEXT(codic_ivaneg) \
    TEXT(cp) \
    TEXT(cp_ent) \
    TEXT(pers_contacto) \
    TEXT(pais) \
    TEXT(pais_entrega) \
    TEXT(client_facturacio) \
    TEXT(tel_movil) \
    TEXT(ultimavisita) \
    NUMBER(saldo) \
    NUMBER(credito) \
    TEXT(divisa) \
    TEXT(codic_tarifa2) \
    TEXT(seriepedido) \
    TEXT(grupo_descuento) \
    FLAG(pedidoespecial) \
    TEXT(nom_entrega) \
    TEXT(pers_contacto_entrega) \
    TEXT(tel_entrega) \
    TEXT(codigo_almacen) \
    NUMBER(dto_Cial) \
    TEXT(seriefactura) \
    INTEGER(codi_entrega) \
    TEXT(seriealbaran) \
    NUMBER(Latitud) \
    NUMBER(Longitud) \
    NUMBER(Punts) \
    INTEGER(diacierre) \
    INTEGER(estado) \
    TEXT(avisoventa) \
    FLAG(controlcondiciones) \
    FLAG(bloqueofacturas) \
    TEXT(tipocliente) \
    INTEGER(tipus_bonificacio) \
    FLAG(clientmod) \
    TEXT(CampoLibre1) \
    TEXT(CampoLibre2) \
    TEXT(CampoLibre3) \
    TEXT(CampoLibre4) \
    TEXT(CampoLibre5) \
    TEXT(CampoLibre6) \
    TEXT(CampoLibre7) \
    TEXT(CampoLibre8) \
    TEXT(CampoLibre9) \
    TEXT(CampoLibre10) \
    TEXT(email2) \
    TEXT(iban) \
    TEXT(FormaPagoPredeterminado)

struct Customer
{
    PELLAMO_CUSTOMER_COLUMNS(PELLAMO_FIELD_TEXT, PELLAMO_FIELD_NUMBER, PELLAMO_FIELD_INTEGER, PELLAMO_FIELD_FLAG)

    bool loaded = false; // a row has been read into the record
    RowRecord row;       // the row as read, every column

    bool isNull(const QString &column) const { return !loaded || row.isNull(column); }
};

// The card-payment settings (paymentSettings), built from the configuration row.
struct PaymentSettings
{
    bool activo = false;      // payment possible: url, merchant, terminal and key all given
    QString url;              // base address of the payment install
    QString comercio;         // merchant code
    QString terminal;         // terminal number
    QString clave;            // the merchant's gateway key: never printed or logged
    bool obligatorio = false; // payment required before sending
};
