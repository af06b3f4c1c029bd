#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/remote_query/query_replies.h"

#include <QString>

// Coupons and promotions of the data package.

// ReadCupones: every CUPONES row with its objective and reward details into coupons, the
// visible ones (the same objects) into visibleCoupons, then asks for the usage counts of
// all (DataHooks::requestCouponUsage).
void readCoupons(const AppState &app, DataState &data);

// Writes the limits and counts of a usage reply onto every coupon of both lists whose Codigo
// equals the record's codigo. A record that names no loaded coupon changes nothing.
void applyCouponUsage(DataState &data, const QList<QueryReplies::CouponUsage> &usages);

// ReadCapPromociones: the headers of the promotions that are not blocked (and, with sales
// without stock blocked, whose fixed lines all have stock), by code. No date condition.
void readPromotionHeaders(const AppState &app, DataState &data);
