#pragma once

#include "data/records_cart.h"
#include "data/records_catalogue.h"
#include "data/records_coupons.h"
#include "data/records_customer.h"
#include "data/records_delivery.h"
#include "data/records_documents.h"
#include "data/row_record.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the readers need of the layers above them, handed in as function objects by the
// application object at start-up. An unset hook is skipped.
struct DataHooks
{
    // The order totals (RecalculaTotals from cartLines into cartHeader): the sales engine.
    std::function<void()> recalculateTotals;
    // Asks the online query server for the user's remote settings (updateMyAppDataByUser).
    std::function<void(const QString &user)> requestRemoteSettings;
    // Asks the online query server for the use counts of one coupon, or of all with "%"
    // (GetDisponibilidadCupon); the coupon rules answer it and apply the reply with
    // applyCouponUsage(). Unset, the data package's counts stand.
    std::function<void(const QString &couponCode)> requestCouponUsage;
};

// The shared records the database layer fills from the local database and the screens and the
// sales engine work on. One DataState lives beside the AppState, owned by the application
// object and handed by reference; a default-constructed one holds every record at its start
// value (empty lists, empty records, "" texts). Readers (data/readers_*.h) fill it; the sales
// engine keeps the cart records in step with LINVENTATEMP.
struct DataState
{
    DataState() = default;
    ~DataState(); // closes and unregisters the shared connection
    DataState(const DataState &) = delete;
    DataState &operator=(const DataState &) = delete;

    DataHooks hooks;
    // The shared connection on the local database (dbConn), opened on demand by CheckDbConn.
    QSqlDatabase dbConn;

    // The order being built.
    CartHeader cartHeader;       // dbCabecera
    QList<CartLine> cartLines;   // dbLineas
    CouponPtr appliedCoupon;     // CuponAplicado: one of coupons; null when none
    QString couponReservationId; // ID_reservaCuponHistorico: the server's number of the coupon use

    // The customer and the back office's configuration.
    // dbCliente: the last customer read; cleared when another user signs in.
    Customer customer;
    QString customerUser;                   // the user code the customer was read for
    RowRecord configuration;                // the configuration row, every column as read
    PaymentSettings paymentSettings;        // tpv
    double earlyPaymentDiscountPercent = 0; // tpcdtoPP
    bool hasWeeklyRoutes = false;           // rutesSemana

    // Catalogue.
    QList<Article> articles; // dbArticles
    // Counts the readings of articles, so what keeps positions in it knows when they changed.
    quint64 articlesRevision = 0;
    QStringList habitualArticleCodes;                    // Habituales: one per ESTADISTIQUES row
    QStringList favouriteArticleCodes;                   // Favoritos: one per FAVORITOS row
    QList<QuantityScaleDiscount> quantityScaleDiscounts; // dbDescxClixPro
    // dbTipoProducto: by numeric code; entries are only added or replaced.
    QMap<int, ProductType> productTypes;
    bool hasVouchers = false; // VALES: vouchers exist

    // Promotions and coupons.
    QList<PromotionHeader> promotionHeaders; // dbCapPromociones
    QList<CouponPtr> coupons;                // dbCupones
    QList<CouponPtr> visibleCoupons;         // dbCuponesVisibles: the same objects as in coupons

    // Documents.
    QList<HistoryDocument> historyDocuments; // dbHistorico
    QList<Receipt> receipts;                 // dbRecibos

    // Delivery and shipping.
    QList<DeliveryAddress> deliveryAddresses; // dbDireEntrega
    ShippingCharges shippingCharges;          // dbPortes
};

// Empties the cart records: lines, header (to its start values) and the applied coupon. The
// cart's order number (AppState::orderNumber) is the caller's to clear.
void clearCart(DataState &data);

// What sign-out empties: history, receipts, coupons, the applied coupon and the cart. The
// customer, the articles and the configuration keep the last values read.
void clearAfterSignOut(DataState &data);
