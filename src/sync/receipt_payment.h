#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/records_documents.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

// Cobrar and what leads to it: the card payment of one pending receipt and the script that
// tells the back office the receipt is paid.
namespace ReceiptPayment {

// The payment reference sent to the gateway: series, number, the local time HHMMSS and the
// user code, joined by "_".
QString paymentReference(const Receipt &receipt, const QString &userCode, const QTime &time);

// The back office's two statements, each ended by CR LF: the receipt settled (its payment
// date a condition, as the back office keys its receipts) and the collection movement. Every
// text value goes through the one SQL escape; numbers are in their plain decimal form.
QByteArray script(const Receipt &receipt, const QString &customerCode, const QDate &today);

// Takes the paid receipt off the device (CapCobros) and reads the receipts again.
void forgetReceipt(const AppState &app, DataState &data, const Receipt &receipt);

} // namespace ReceiptPayment
