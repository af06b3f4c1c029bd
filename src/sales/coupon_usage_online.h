#pragma once

#include "data/remote_query/online_query.h"
#include "engine/platform/alerts.h"
#include "sales/coupon_context.h"

#include <QObject>
#include <QString>

#include <memory>

// The coupon queries of the online query server: the usage counts ("CUPONES_USOS"), the
// registration of the order's coupon use ("CUPONES_REG") and its cancellation
// ("CUPONES_DELREG"). Every call returns at once; replies are handled later on the event
// thread, and are dropped when this object goes first.
//
// With no online query server configured (HostNdController empty) nothing is sent and nothing
// changes. A request that fails reports networkFailed() (the application tells the user
// networkNotice()) and leaves the counts and the reservation id as they were; the app goes on.
//
// The server's reservation id is kept in DataState::couponReservationId. Each
// registration is one attempt for one order: once the order has been sent (orderSent) the id
// is forgotten, also when the registration's reply comes only later, so a failure of a later
// order never cancels the use of an order that went through; a cancellation asked for before
// the attempt's reply arrived cancels that attempt's id as soon as it arrives.
class CouponUsageOnline : public QObject
{
    Q_OBJECT

public:
    explicit CouponUsageOnline(CouponContext &context, QObject *parent = nullptr);
    ~CouponUsageOnline() override;

    // GetDisponibilidadCupon: asks for the counts of one coupon, or of all with "%", and
    // writes the limits and counts of the reply onto every coupon record of that code.
    void requestUsage(const QString &couponCode);
    // RegCuponHistorial: registers one use of the applied coupon (nothing without one); the
    // reply's id becomes the held reservation, then the usage of every coupon is asked again.
    void registerUse();
    // DelRegCuponHistorial: cancels the reservation of the current attempt; nothing when there
    // is none.
    void cancelUse();
    // The order of the current attempt was sent: its reservation stands and is no longer held.
    void orderSent();

    // What a failed request is told with: error_network / coupon_error_network, one button.
    static Alert networkNotice();

signals:
    // One request found no server to answer it.
    void networkFailed();

private:
    struct Attempt;

    void cancelReservation(const QString &id);
    // Whether the answer says something; a failure is reported, and an edition without a
    // server says nothing.
    bool usableAnswer(const OnlineQueryAnswer &answer, const QString &function);

    CouponContext &m_context;
    std::shared_ptr<Attempt> m_attempt;
};
