#pragma once

#include "data/records_documents.h"

#include <QList>
#include <QString>

// The filters of the history and of the pending receipts: a date range (database dates, either
// end open when empty) and a search text. Dates compare by their first eight characters, so a
// stored date that carries a time still falls on its day.
namespace DocumentFilters {

// The search field's own placeholder texts count as no search text.
bool isSearchText(const QString &text);

struct HistoryFilter
{
    QString type = QStringLiteral("T"); // "T" all, "P", "A" or "F"
    QString from;                       // YYYYMMDD or ""
    QString to;
    QString text;

    bool isActive() const;
};

struct ReceiptFilter
{
    QString from;
    QString to;
    QString text;

    bool isActive() const;
};

// FiltraRecibos: the receipts that pass, in list order. The text (upper-cased, every letter
// A removed) is looked for in the series and in the invoice number.
QList<Receipt> filterReceipts(const QList<Receipt> &receipts, const ReceiptFilter &filter);

} // namespace DocumentFilters
