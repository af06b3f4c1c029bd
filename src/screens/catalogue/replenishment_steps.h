#pragma once

#include "engine/core/timers.h"
#include "sales/replenishment_values.h"
#include "ui/screen_callbacks.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

struct CouponContext;

// The plus and minus of the replenishment rows (handleButtonEventRow and Calcula). A plus
// writes the article's cart line at once; a minus shows its quantity at once and writes it
// 150 ms later, so quick presses end in one write. The quantity waiting to be written is kept
// here, per article and unit, not in a row: rows are drawn anew at any time. When it is written
// the line is looked up again, and a line that has meanwhile gone or changed unit is left alone.
//
// Its timers and the coupon question's answer are the scene's (they end as the scene hides),
// so the scene writes what waits with flush() before that.
class ReplenishmentSteps
{
public:
    static constexpr int writeDelayMs = 150;

    struct Hooks
    {
        std::function<void()> refreshRows; // tRefesh
        std::function<void()> cartChanged; // AddCarrito
    };

    ReplenishmentSteps(const ScreenCallbacks &callbacks, CouponContext &coupons, Hooks hooks);
    ReplenishmentSteps(const ReplenishmentSteps &) = delete;
    ReplenishmentSteps &operator=(const ReplenishmentSteps &) = delete;

    // The quantity the row shows while a minus waits to be written.
    std::optional<double> pending(const QString &article, const QString &unit) const;

    void up(const Article &article, const ReplenishmentValues &values);
    void down(const Article &article, const ReplenishmentValues &values);

    // Writes what waits at once, drawing nothing: the scene hides or goes, its timers end
    // with it, and what the user saw must not be lost.
    void flush();
    // Drops what waits for the article (its unit changes, which takes its line away).
    void forget(const QString &article);

private:
    using Key = QPair<QString, QString>; // article, unit
    struct Pending
    {
        double quantity = 0;
        TimerId timer = 0;
    };

    double shownQuantity(const Key &key, const ReplenishmentValues &values) const;
    bool mayAdd(const Article &article, const QString &unit, double quantity);
    void askAboutCoupon(const Key &key, double quantity);
    void schedule(const Key &key, double quantity);
    void writeDelayed(const Key &key);
    bool writePending(const Key &key);
    void write(const Key &key, double quantity);
    void cancel(const Key &key);
    void afterWrite();

    const ScreenCallbacks &m_callbacks;
    CouponContext &m_coupons;
    Hooks m_hooks;
    QMap<Key, Pending> m_pending;
};
