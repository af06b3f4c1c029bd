/*
 * Registers, cancels and counts coupon uses through queries whose replies arrive later as
 * callbacks. registerUse creates an Attempt shared by m_attempt and its reply callback, so
 * cancelUse and orderSent can leave a flag on it while the reply is pending. After the reply,
 * cancelUse works from the id in DataState::couponReservationId instead. Replies pass through
 * usableAnswer first, which logs and signals failures.
 */
#include "sales/coupon_usage_online.h"

#include "app/log.h"
#include "data/readers_coupons.h"
#include "data/remote_query/online_queries.h"
#include "data/remote_query/query_replies.h"
#include "lang/lang.h"
#include "sales/coupon_records.h"

namespace {

const QString kModule = QStringLiteral("cuponLib");

} // namespace

// One registration and what has happened to its order since it was sent.
struct CouponUsageOnline::Attempt
{
    // Set by any reply, a failed one included; from then on cancelUse looks at the held id instead
    // of waiting.
    bool answered = false;
    // Tells a late reply not to store its id, since the order it belongs to has already gone.
    bool orderSent = false;
    // Never set together with orderSent on one attempt, because cancelUse and orderSent each take
    // the attempt out of m_attempt.
    bool cancelWhenAnswered = false;
};

CouponUsageOnline::CouponUsageOnline(CouponContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

CouponUsageOnline::~CouponUsageOnline() = default;

void CouponUsageOnline::requestUsage(const QString &couponCode)
{
    const AppState &app = m_context.app();
    sendOnlineQuery(app, OnlineQueries::couponUsage(app.user, couponCode), this,
                    [this](const OnlineQueryAnswer &answer) {
                        if (!usableAnswer(answer, QStringLiteral("GetDisponibilidadCupon")))
                            return;
                        applyCouponUsage(m_context.data(), QueryReplies::couponUsage(answer.lastLine()));
                    });
}

void CouponUsageOnline::registerUse()
{
    const CouponPtr coupon = CouponRecords::appliedRecord(m_context.sales);
    if (!coupon || coupon->Codigo.isEmpty())
        return;
    // The values travel by position without names, so their order is part of the query.
    const QVariantList values{coupon->Codigo,      coupon->NumeroUsos,    coupon->NumeroUsosGlobal,
                              coupon->FechaInicio, coupon->FechaFin,      coupon->TipoObjetivo,
                              coupon->TipoRegalo,  coupon->ValorObjetivo, coupon->ValorRegalo};
    // The callback holds its own reference, so the attempt survives m_attempt being emptied or
    // replaced before the reply.
    auto attempt = std::make_shared<Attempt>();
    m_attempt = attempt;
    const AppState &app = m_context.app();
    sendOnlineQuery(app, OnlineQueries::couponRegistration(app.user, values), this,
                    [this, attempt](const OnlineQueryAnswer &answer) {
                        // Comes before the answer is judged; otherwise a cancelUse after a failed
                        // registration would wait for a reply that has already come.
                        attempt->answered = true;
                        if (!usableAnswer(answer, QStringLiteral("RegCuponHistorial")))
                            return;
                        const QString line = answer.lastLine();
                        if (line.isEmpty())
                            return;
                        const QString id = QueryReplies::reservationId(line);
                        // The id goes straight to the cancellation without being stored, so it
                        // cannot overwrite the reservation of a newer attempt.
                        if (attempt->cancelWhenAnswered) {
                            if (!id.isEmpty())
                                cancelReservation(id);
                        } else if (!attempt->orderSent) {
                            m_context.data().couponReservationId = id;
                        }
                        // Asked in all three cases, and right after sending a cancellation rather
                        // than after its reply.
                        requestUsage(QStringLiteral("%"));
                    });
}

void CouponUsageOnline::cancelUse()
{
    // Taking the attempt out means a second call finds none and falls through to the held id.
    const std::shared_ptr<Attempt> attempt = std::exchange(m_attempt, nullptr);
    if (attempt && !attempt->answered) {
        attempt->cancelWhenAnswered = true;
        return;
    }
    // The id is not cleared here but in the cancellation's reply, so a failed request leaves it
    // available for another try.
    const QString id = m_context.data().couponReservationId;
    if (!id.isEmpty())
        cancelReservation(id);
}

void CouponUsageOnline::orderSent()
{
    // The flag covers a reply still to come, the clear below an id that has already arrived; both
    // are needed.
    if (const std::shared_ptr<Attempt> attempt = std::exchange(m_attempt, nullptr))
        attempt->orderSent = true;
    m_context.data().couponReservationId.clear();
}

void CouponUsageOnline::cancelReservation(const QString &id)
{
    sendOnlineQuery(m_context.app(), OnlineQueries::couponCancellation(id), this,
                    [this, id](const OnlineQueryAnswer &answer) {
                        if (!usableAnswer(answer, QStringLiteral("DelRegCuponHistorial")))
                            return;
                        const std::optional<bool> confirmed = QueryReplies::cancellationConfirmed(answer.lastLine());
                        if (!confirmed)
                            return;
                        // Either answer lets go of the id below: a reservation the server kept is
                        // logged but not asked about again.
                        AppLog::debugPrint(kModule, QStringLiteral("DelRegCuponHistorial"),
                                           *confirmed ? QStringLiteral("reservation %1 cancelled").arg(id)
                                                      : QStringLiteral("the server kept reservation %1").arg(id));
                        // A registration that arrived meanwhile holds an id of its own.
                        QString &held = m_context.data().couponReservationId;
                        if (held == id)
                            held.clear();
                    });
}

bool CouponUsageOnline::usableAnswer(const OnlineQueryAnswer &answer, const QString &function)
{
    // Without a configured server the result is returned with no log entry and no networkFailed,
    // so such an installation shows no error.
    if (answer.outcome == OnlineQueryAnswer::Outcome::NotConfigured || answer.isAnswered())
        return answer.isAnswered();
    AppLog::debugPrint(kModule, function, answer.errorMessage);
    emit networkFailed();
    return false;
}

Alert CouponUsageOnline::networkNotice()
{
    return {Lang::text(QStringLiteral("error_network")),
            Lang::text(QStringLiteral("coupon_error_network")),
            {Lang::text(QStringLiteral("action_accept"))}};
}
