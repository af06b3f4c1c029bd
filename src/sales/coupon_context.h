#pragma once

#include "sales/sales_context.h"

class Engine;

// What the coupon rules work on beyond the sales engine, and the engine that the screens
// holding one carry the rules' answers out on (the rules show nothing and change no scene).
// The application object builds one beside its SalesContext; both outlive every screen.
struct CouponContext
{
    SalesContext &sales;
    Engine &engine;

    AppState &app() const { return sales.app; }
    DataState &data() const { return sales.data; }
};
