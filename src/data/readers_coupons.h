#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QString>

// Coupons and promotions of the data package.

// ReadCupones: every CUPONES row with its objective and reward details into dbCupones, the
// visible ones (the same objects) into dbCuponesVisibles, then the usage refresh for all.
void readCupones(const AppState &app, DataState &data);

// GetDisponibilidadCupon: asks the online query server for the use counts of one coupon, or of
// all with "%" (query "CUPONES_USOS;<user>;<code>"), and applies the reply when it arrives.
// Skipped when no online query server is configured (hostNdController empty) or no online
// query hook is installed: the data package's counts stand. On a network failure the counts
// stand too and the couponUsageFailed hook tells the user; the app goes on.
void refreshCouponUsage(const AppState &app, DataState &data, const QString &couponCode);

// Applies one reply line ("codigo#..;numeroUsos#..;numeroUsosGlobal#..;countUsos#..;
// countUsosGlobal#..", records separated by "@@") to every coupon of both lists whose Codigo
// equals the record's codigo. An empty line, or a record that names no loaded coupon, changes
// nothing.
void applyCouponUsageReply(DataState &data, const QString &line);

// ReadCapPromociones: the headers of the promotions that are not blocked (and, with sales
// without stock blocked, whose fixed lines all have stock), by code. No date condition.
void readCapPromociones(const AppState &app, DataState &data);
