#pragma once

#include "engine/core/timers.h"
#include "sales/replenishment_values.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Engine;
struct CouponContext;

// The plus and minus of the replenishment rows (handleButtonEventRow and Calcula). A plus
// writes the article's cart line at once; a minus shows its quantity at once and writes it
// 150 ms later, so quick presses end in one write. The quantity waiting to be written is kept
// here, per article and unit, not in a row: rows are drawn anew at any time. When it is written
// the line is looked up again, and a line that has meanwhile gone or changed unit is left alone.
class ReplenishmentSteps
{
public:
    static constexpr int writeDelayMs = 150;

    struct Hooks
    {
        std::function<void()> refreshRows; // tRefesh
        std::function<void()> cartChanged; // AddCarrito
    };

    ReplenishmentSteps(Engine &engine, CouponContext &coupons, Hooks hooks);
    ~ReplenishmentSteps();
    ReplenishmentSteps(const ReplenishmentSteps &) = delete;
    ReplenishmentSteps &operator=(const ReplenishmentSteps &) = delete;

    // The quantity the row shows while a minus waits to be written.
    std::optional<double> pending(const QString &article, const QString &unit) const;

    void up(const Article &article, const ReplenishmentValues &values);
    void down(const Article &article, const ReplenishmentValues &values);

    // Writes what waits at once, drawing nothing (the scene hides or goes: no timer may
    // outlive its rows, and what the user saw is not lost).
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

    Engine &m_engine;
    CouponContext &m_coupons;
    Hooks m_hooks;
    QMap<Key, Pending> m_pending;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
