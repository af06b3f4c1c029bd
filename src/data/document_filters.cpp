/*
 * Decides which receipts pass a date range and a search text, and whether a filter restricts
 * anything at all. Both isActive() methods and filterReceipts() share isSearchText(), so a
 * placeholder never counts as a search.
 */
#include "data/document_filters.h"

namespace DocumentFilters {

namespace {

QString day(const QString &date)
{
    return date.left(8);
}

bool inRange(const QString &date, const QString &from, const QString &to)
{
    // Text comparison follows the calendar because YYYYMMDD puts the year first. Both ends are
    // included: "20240131 10:00" passes a range ending on "20240131".
    if (!from.isEmpty() && day(date) < day(from))
        return false;
    return to.isEmpty() || day(date) <= day(to);
}

} // namespace

bool isSearchText(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("text") && text != QLatin1String("Buscar");
}

bool HistoryFilter::isActive() const
{
    return type != QLatin1String("T") || isSearchText(text) || !from.isEmpty() || !to.isEmpty();
}

bool ReceiptFilter::isActive() const
{
    return isSearchText(text) || !from.isEmpty() || !to.isEmpty();
}

QList<Receipt> filterReceipts(const QList<Receipt> &receipts, const ReceiptFilter &filter)
{
    if (!filter.isActive())
        return receipts;
    const bool searching = isSearchText(filter.text);
    // "a12" becomes "12", which is then found in invoice number 3124. A text of nothing but that
    // letter becomes empty, and every series contains the empty text.
    const QString wanted = filter.text.toUpper().remove(QLatin1Char('A'));
    QList<Receipt> passed;
    for (const Receipt &receipt : receipts) {
        if (!inRange(receipt.fecha, filter.from, filter.to))
            continue;
        if (searching && !receipt.serie.toUpper().contains(wanted)
            && !QString::number(receipt.num_factura).contains(wanted))
            continue;
        passed.append(receipt);
    }
    return passed;
}

} // namespace DocumentFilters
