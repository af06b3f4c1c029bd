#pragma once

#include "data/remote_query/online_query.h"

#include <QString>
#include <QVariantList>

struct EditionSettings;

// The requests of every query the app sends to the online query server: query text, reply
// file, time-out. Send them with sendOnlineQuery(); read their replies with query_replies.h.
// Reply files named after a code use its file-safe form, so FileSafeCode::fromFileSafe()
// turns a reply file's name back into the code.
namespace OnlineQueries {

// "CUPONES_USOS;" user ";" coupon code, or "%" for every coupon; reply "<code>.txt", 60 s.
OnlineQueryRequest couponUsage(const QString &userCode, const QString &couponCode);

// "CUPONES_REG;" and the user code and the applied coupon's Codigo, NumeroUsos,
// NumeroUsosGlobal, FechaInicio, FechaFin, TipoObjetivo, TipoRegalo, ValorObjetivo and
// ValorRegalo (in that order), each followed by ";". Values go out as text: numbers in the
// shortest form (5, not 5.0), missing ones as "". Reply "REG_<Codigo>.txt", 60 s.
OnlineQueryRequest couponRegistration(const QString &userCode, const QVariantList &couponValues);

// "CUPONES_DELREG;" reservation ";"; reply "DELREG_<reservation>.txt", 60 s.
OnlineQueryRequest couponCancellation(const QString &reservationId);

// "PELLAMO_STOCK;" article, and ";" user when the edition checks stock per customer
// (RevisarStockOnlinePorCliente). The cart's check waits 10 s for "<article>.txt" in the
// caches; the product sheet's refresh 60 s for "result.txt" in the documents directory.
enum class StockCheck { CartLine, ProductSheet };
OnlineQueryRequest stock(const EditionSettings &settings, const QString &articleCode, const QString &userCode,
                         StockCheck check);

// A query the back office defines (its text made from the query tables); reply
// "query<code>.txt", 10 s.
OnlineQueryRequest serverDefined(const QString &queryCode, const QString &queryText);

} // namespace OnlineQueries
