#pragma once

#include "sales/sales_context.h"

class Engine;

// What the coupon rules work on beyond the sales engine: the engine for the alerts, the 150 ms
// timer and the change to the cart scene. The application object builds one beside its
// SalesContext; both must outlive every timer and alert the rules leave behind.
struct CouponContext
{
    SalesContext &sales;
    Engine &engine;

    AppState &app() const { return sales.app; }
    DataState &data() const { return sales.data; }
};
