#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <optional>

// Delivery addresses the customer can choose from, and the carrier's shipping charge.

// One entry of deliveryAddresses.
struct DeliveryAddress
{
    // "DirEntrega" (a DireccionEnvioClients row), "DirEntregaClientDefecte" (the customer row's
    // delivery address) or "fiscal" (the customer's fiscal address).
    QString id;
    QString nom_entrega;
    QString dom_entrega; // the choice the selection list returns, except for "fiscal"
    QString pob_entrega;
    QString pro_entrega;
    QString cp_entrega;
    QString pais_entrega;
    QString tel_entrega;
    QString pers_entrega;
    std::optional<qint64> codigo_entrega; // the address number; none when NULL
    QString observacions;
    int defecte = 0; // 1 for the address the cart proposes
};

inline constexpr QLatin1String deliveryAddressKind("DirEntrega");
inline constexpr QLatin1String customerDeliveryAddressKind("DirEntregaClientDefecte");
inline constexpr QLatin1String fiscalAddressKind("fiscal");

// The shipping charge of the default carrier (shippingCharges).
struct ShippingCharges
{
    bool aplica = false;       // applies to the current order: set by the order totals
    QString codigo_agencia;    // the default carrier
    double importe_limite = 0; // order amount (total plus taxes) below which the charge applies
    double base = 0;           // charge before taxes
    double importe = 0;        // charge with taxes
    QString cod_imp1;          // tax class of the carriage
    QString cod_imp2;          // the customer's business tax group
    double imp1 = 0;           // tax percents
    double imp2 = 0;
    double importe_imp1 = 0; // tax amounts
    double importe_imp2 = 0;
};
