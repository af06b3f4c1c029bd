#pragma once

#include "sales/sales_context.h"

#include <QDate>
#include <QString>

#include <optional>

// The days the distributor delivers on: lead days from today, the day's cut-off time, the
// weekday and annual holidays (checkFestivos) and the weekly routes of the delivery address
// (rutesSemana). Days are local calendar days; a failed lookup counts as a flag not set.
namespace DeliveryDates {

// No holiday flag for the weekday in the configuration and no FESTIVOS row ending with the
// day's MMDD: a listed holiday recurs every year, whatever year its row names.
bool isWorkingDay(SalesContext &context, QDate day);

// The weekday's flag of the week-0 route row for the order's delivery address, or of the
// general row (CodigoDireccion 0) when the address has none. The address is the header's
// numbered address when one was chosen, else the first stored address with its street.
bool isDeliveryRouteDay(SalesContext &context, QDate day);

// 1 when the edition's cut-off time ("HH:MM") has passed today (at HH:MM:00 it has not).
int cutOffExtraDays(const SalesContext &context);

// A working day (with holidays on) that lies on a route (with routes on).
bool isDeliveryDay(SalesContext &context, QDate day);

// The first day an order placed now can be delivered. The search ends at 1 January of the
// year after next at the latest, which is then the answer.
QDate firstDeliveryDate(SalesContext &context);

// The delivery date the order keeps: the stored one when it is a valid date at or after the
// first delivery date (and, with routes, a delivery day), else the first delivery date.
QDate settledDate(SalesContext &context, QDate first);

// YYYYMMDD, as the header stores it; none when it is not a real date.
std::optional<QDate> fromStored(const QString &text);
QString toStored(QDate day);

} // namespace DeliveryDates
