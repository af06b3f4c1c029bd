#pragma once

#include "sales/sales_context.h"
#include "sync/ftp_types.h"

#include <functional>

class CouponUsageOnline;
class Engine;

// What sending an order works on besides the sales engine: the engine for its timers and the
// device's preferences, the FTP options the settings do not hold, the coupon-use registration,
// and the steps that belong to higher layers. All must outlive the call.
struct OrderSendingContext
{
    SalesContext &sales;
    Engine &engine;
    FtpOptions ftpOptions;                    // time-out and trust of the edition's server
    CouponUsageOnline *couponUsage = nullptr; // null: no coupon reservation to settle
    std::function<void()> hideBusyIndicator;  // the caller's busy indicator
    std::function<void()> sendStatistics;     // EnviaStatS, after a sale
};

namespace OrderSending {

enum class Outcome { Sent, Failed };

// enviarPedido: keeps the order on the device (capventa, linventa, the purchase marks),
// writes its export script into "Docs/" of the caches directory and uploads it into "docs/"
// of the edition folder. The local script is deleted after the upload whatever its outcome.
//
// Sent: the cart is emptied (rows, lines, header, applied coupon, order number), the coupon
// reservation stands, the session is marked as one with a sale and statistics are sent.
// Failed (no script could be written, no safe name, or any FTP error): the local rows of this
// order are deleted again, the coupon reservation is cancelled and the cart stays as it was,
// so the user can send again. Either way the busy indicator is hidden 100 ms later; telling
// the user, and the home after a sent order, are the screen's.
Outcome sendOrder(OrderSendingContext &context);

// Hides the caller's busy indicator 100 ms from now, once the alert of the outcome is up.
void hideBusyIndicatorLater(OrderSendingContext &context);

// The local script's path, relative to the caches directory: "Docs/durvel_<order>_<user>.dll".
QString localScriptPath(const QString &orderNumber, const QString &userCode);

} // namespace OrderSending
