#include "sync/receipt_payment.h"

#include "app/text_sql.h"
#include "data/bound_query.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "sales/sales_numbers.h"

namespace ReceiptPayment {

QString paymentReference(const Receipt &receipt, const QString &userCode, const QTime &time)
{
    return receipt.serie + QLatin1Char('_') + QString::number(receipt.num_factura) + QLatin1Char('_')
        + time.toString(QStringLiteral("HHmmss")) + QLatin1Char('_') + userCode;
}

QByteArray script(const Receipt &receipt, const QString &customerCode, const QDate &today)
{
    using SalesNumbers::sqlNumber;
    using SqlText::sqlStringLiteral;
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString settled = QStringLiteral("UPDATE CapCobros SET liquidada=1,Importe_pendiente=0 WHERE num_factura=")
        + QString::number(receipt.num_factura) + QStringLiteral(" AND serie=") + sqlStringLiteral(receipt.serie)
        + QStringLiteral(" AND efecto=") + QString::number(receipt.efecto) + QStringLiteral(" AND fecha_cobro=")
        + sqlStringLiteral(day);
    const QStringList values{
        sqlStringLiteral(receipt.serie),       // SERIE
        QString::number(receipt.num_factura),  // NUM_FACTURA
        QString::number(receipt.efecto),       // EFECTO
        sqlStringLiteral(receipt.serie_cobro), // SERIE_COBRO
        QString::number(receipt.num_cobro),    // NUM_COBRO
        QStringLiteral("1"),                   // EFECTO_MOVIMIENTO
        sqlNumber(receipt.Importe_pendiente),  // IMPORTE
        sqlStringLiteral(day),                 // FECHA
        sqlStringLiteral(customerCode),        // CODIC_CLIENT
        sqlStringLiteral(QStringLiteral("F")), // TIPODOCUMENTO
        sqlStringLiteral(receipt.forma_pago),  // FORMA_PAGO
        sqlStringLiteral(day),                 // FECHA_COBRO
    };
    const QString movement =
        QStringLiteral("INSERT INTO MOVCOBROS (SERIE,NUM_FACTURA,EFECTO,SERIE_COBRO,NUM_COBRO,EFECTO_MOVIMIENTO,"
                       "IMPORTE,FECHA,CODIC_CLIENT,TIPODOCUMENTO,FORMA_PAGO,FECHA_COBRO) VALUES (")
        + values.join(QLatin1Char(',')) + QLatin1Char(')');
    return (settled + QStringLiteral("\r\n") + movement + QStringLiteral("\r\n")).toUtf8();
}

void forgetReceipt(const AppState &app, DataState &data, const Receipt &receipt)
{
    const QString function = QStringLiteral("Cobrar");
    if (!checkDbConn(app, data, function))
        return;
    BoundQuery::run(
        data.dbConn,
        QStringLiteral("DELETE FROM CapCobros WHERE num_factura = ? AND IFNULL(serie, '') = ? AND efecto = ?"),
        {receipt.num_factura, receipt.serie, receipt.efecto}, function);
    readReceipts(app, data);
}

} // namespace ReceiptPayment
