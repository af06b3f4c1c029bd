#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QByteArray>
#include <QString>

// The export script of an order: the SQL text the back office imports as a sales order, one
// statement a line, each line ending in CR LF, UTF-8 without a byte-order mark. The header
// statement comes first, then one statement for each exported line. The statements carry the
// order number -1 and the series 'PLAM': the back office numbers the order itself.
//
// Every text value goes through SqlText::sqlStringLiteral (apostrophes doubled, line breaks
// turned into blanks, so a value can never end its literal or its line early); every number
// through SalesNumbers::sqlNumber, except the amounts the sales engine keeps as 2-decimal
// texts (the header totals, a line's unit prices), which go out as those texts.
namespace ExportScript {

// What the statements take beyond the cart records.
struct OrderStamp
{
    QString orderDate;    // eight digits, year, month, day
    QString orderTime;    // orderDate, a blank, "hh:mm:00"
    QString deliveryDate; // eight digits; the order date when the header has none
};

// One exported line: the cart line it comes from, its line number, quantity and gift units.
struct LineExport
{
    const CartLine *line = nullptr;
    qint64 number = 0;
    double quantity = 0;
    double giftUnits = 0;
};

QString headerStatement(const AppState &app, const DataState &data, const OrderStamp &stamp);
QString lineStatement(const AppState &app, const DataState &data, const OrderStamp &stamp, const LineExport &exported);

// The whole file: the header statement and every line statement, each followed by CR LF.
QByteArray scriptText(const AppState &app, const DataState &data, const OrderStamp &stamp,
                      const QList<LineExport> &lines);

} // namespace ExportScript
