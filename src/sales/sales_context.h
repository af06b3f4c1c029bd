#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QDate>
#include <QDateTime>

#include <functional>

namespace CartLineStore {
class RowRewriteBatch;
}

// What every operation of the sales engine works on: the application state (settings, the
// session, the line counter and order number), the shared records (customer, cart, applied
// coupon) and the clock. The application object builds one beside its two states; tests pin
// the clock.
//
// Every day the engine compares with (price end dates, promotion validity, the order number)
// is the device's local date: a customer's day does not end at UTC midnight.
struct SalesContext
{
    AppState &app;
    DataState &data;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // While set, cart row rewrites are gathered and written together (CartLineStore).
    CartLineStore::RowRewriteBatch *rowRewrites = nullptr;

    QDateTime now() const { return clock(); }
    QDate today() const { return clock().date(); }
};
