/*
 * Defines the demo's queries and works out their answers ahead of time from each customer's
 * receipts. Every customer gets two routes, one for the balance and one for the due dates, and the
 * whole list is returned as JSON. The query codes in the table and the prefixes in the routes are
 * separate literals that must stay equal.
 */
#include "demo_queries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString queryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

// Decimal comma, two decimals and no thousands separator: 1234.5 gives "1234,50".
QString amount(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QJsonObject route(const QString &queryText, const QString &answer)
{
    // The header must match as a whole; the customer code is quoted, so "C0001" never
    // answers for "C00011".
    return {{QStringLiteral("path"), queryPath},
            {QStringLiteral("headers_match"), QJsonObject{{QStringLiteral("response_query"), queryText}}},
            {QStringLiteral("body"), answer}};
}

QString pendingAnswer(const DemoData::Customer &customer)
{
    double pending = 0;
    for (const DemoData::Receipt &receipt : customer.receipts)
        pending += receipt.pending;
    return QStringLiteral("Saldo pendiente#") + amount(pending) + QStringLiteral(" EUR");
}

QString documentsAnswer(const DemoData::Customer &customer)
{
    QStringList records;
    for (const DemoData::Receipt &receipt : customer.receipts) {
        // Series F, number 12, with 10 pending gives
        // "Factura#F-12;Pendiente#10,00;Vence#31/01/2026". Settled receipts are listed too, with
        // 0,00; a customer without receipts gets an empty answer.
        records.append(QStringLiteral("Factura#%1-%2;Pendiente#%3;Vence#%4")
                           .arg(receipt.series)
                           .arg(receipt.invoiceNumber)
                           .arg(amount(receipt.pending), receipt.dueDate.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    return records.join(QStringLiteral("@@"));
}

} // namespace

namespace DemoQueries {

QList<Query> queries()
{
    return {
        {1,
         QStringLiteral("SALDO"),
         QStringLiteral("Saldo pendiente"),
         QStringLiteral("Pellamo"),
         {QStringLiteral("CLI")}},
        {2,
         QStringLiteral("VENCIMIENTOS"),
         QStringLiteral("Vencimientos de facturas"),
         QStringLiteral("Pellamo"),
         {QStringLiteral("CLI"), QStringLiteral("FEC")}},
        // The back office's own query: the app does not list it.
        {3, QStringLiteral("INTERNO"), QStringLiteral("Uso interno"), QStringLiteral("ERP"), {}},
    };
}

QByteArray routes(const DemoData::Edition &edition)
{
    QJsonArray list;
    for (const DemoData::Customer &customer : edition.customers) {
        // The header text is a regular expression, so a code holding a dot or a plus must be
        // escaped to match itself.
        const QString code = QRegularExpression::escape(customer.code);
        list.append(route(QStringLiteral("SALDO;") + code, pendingAnswer(customer)));
        // The date is accepted as any eight digits and does not filter: the answer lists the same
        // receipts whatever date is sent.
        list.append(
            route(QStringLiteral("VENCIMIENTOS;") + code + QStringLiteral(";[0-9]{8}"), documentsAnswer(customer)));
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

QString routesFileName()
{
    return QStringLiteral("online-queries.json");
}

} // namespace DemoQueries
