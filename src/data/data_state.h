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

// The shared records the database layer fills from the local database and the screens and the
// sales engine work on. One DataState lives beside the AppState, owned by the application
// object and handed by reference; a default-constructed one holds every record at its start
// value (empty lists, empty records, "" texts). Readers (data/readers_*.h) fill it; the sales
// engine keeps the cart records in step with LINVENTATEMP.
// What the readers need of the layers above them, handed in as function objects by the
// application object at start-up. An unset hook is skipped.
struct DataHooks
{
    // The order totals (RecalculaTotals from dbLineas into dbCabecera): the sales engine.
    std::function<void()> recalculateTotals;
    // Asks the online query server for the user's remote settings (updateMyAppDataByUser).
    std::function<void(const QString &user)> requestRemoteSettings;
    // Sends the online query `queryText` saving the reply as `replyFile`, and later calls
    // `done` with the saved file's path, or with "" on a network failure or when no reply file
    // came. Unset, or with no online query server configured, the coupon usage refresh is
    // skipped and the data package's counts stand.
    std::function<void(const QString &queryText, const QString &replyFile,
                       std::function<void(const QString &replyPath)> done)> onlineQuery;
    // Tells the user that the coupon usage counts could not be refreshed (coupon_error_network).
    std::function<void()> couponUsageFailed;
};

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
    CartHeader dbCabecera;
    QList<CartLine> dbLineas;
    CouponPtr CuponAplicado; // the applied coupon, one of dbCupones; null when none
    QString ID_reservaCuponHistorico; // the server's reservation number of the coupon use

    // The customer and the back office's configuration.
    Customer dbCliente;       // keeps the last customer read; cleared when another user signs in
    QString customerUser;     // the user code dbCliente was read for
    RowRecord configuration;  // the configuration row, every column as read
    PaymentSettings tpv;
    double tpcdtoPP = 0;      // the customer's early-payment discount percent
    bool rutesSemana = false; // weekly routes exist

    // Catalogue.
    QList<Article> dbArticles;
    QStringList Habituales; // habitual article codes, one per ESTADISTIQUES row
    QStringList Favoritos;  // favourite article codes, one per FAVORITOS row
    QList<QuantityScaleDiscount> dbDescxClixPro;
    QMap<int, ProductType> dbTipoProducto; // by numeric code; entries are only added or replaced
    bool VALES = false; // vouchers exist

    // Promotions and coupons.
    QList<PromotionHeader> dbCapPromociones;
    QList<CouponPtr> dbCupones;
    QList<CouponPtr> dbCuponesVisibles; // the visible ones, the same objects as in dbCupones

    // Documents.
    QList<HistoryDocument> dbHistorico;
    QList<Receipt> dbRecibos;

    // Delivery and shipping.
    QList<DeliveryAddress> dbDireEntrega;
    ShippingCharges dbPortes;
};

// Empties the cart records: lines, header (to its start values) and the applied coupon.
void clearCart(DataState &data);

// What sign-out empties: history, receipts, coupons, the applied coupon and the cart. The
// customer, the articles and the configuration keep the last values read.
void clearAfterSignOut(DataState &data);
