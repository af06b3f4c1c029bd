/*
 * Reads the delivery addresses with one default among them, and works out the shipping charge of
 * the default carrier, both into DataState. The address list is loaded first with no default set,
 * then the customer's own row is compared with it in a fixed order of preference, and the first
 * source that yields an address ends the search. The helpers change the list in place, so a mark
 * or an added entry lands directly in data.deliveryAddresses. Both public functions use
 * data.dbConn without opening it, and a failed query leaves an empty list or default values
 * instead of reporting an error to the caller.
 */
#include "data/readers_delivery.h"

#include "data/bound_query.h"
#include "data/record_reading.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

using RecordReading::text;

std::optional<qint64> optionalInteger(const QVariant &value)
{
    // A blank text counts as missing just like NULL, so it never reaches the number conversion and
    // cannot match an address by accident.
    if (value.isNull() || text(value).isEmpty())
        return std::nullopt;
    return RecordReading::integer(value);
}

// Marks the first entry that `matches`; returns whether one did.
bool markFirst(QList<DeliveryAddress> &entries, const std::function<bool(const DeliveryAddress &)> &matches)
{
    for (DeliveryAddress &entry : entries) {
        if (matches(entry)) {
            entry.defecte = 1;
            return true;
        }
    }
    return false;
}

bool markByNumber(QList<DeliveryAddress> &entries, qint64 number)
{
    // An entry without a number holds an empty optional, which equals no number, so it is passed
    // over.
    return markFirst(entries, [number](const DeliveryAddress &entry) { return entry.codigo_entrega == number; });
}

bool markByStreet(QList<DeliveryAddress> &entries, const QString &street)
{
    // The comparison is exact, including case and spaces: "Carrer Major 1" does not find "carrer
    // major 1", and the caller then adds a separate entry.
    return markFirst(entries, [&street](const DeliveryAddress &entry) { return entry.dom_entrega == street; });
}

QList<DeliveryAddress> addressRows(QSqlDatabase &db)
{
    QList<DeliveryAddress> entries;
    QSqlQuery query(db);
    // On failure the list stays empty, but chooseDefault still runs on it and may add the
    // customer's own address.
    if (!BoundQuery::exec(
            query,
            QStringLiteral("SELECT nom_entrega, dom_entrega, pob_entrega, pro_entrega, cp_entrega, pais_entrega, "
                           "tel_entrega, pers_entrega, codigo, observacions FROM DireccionEnvioClients"),
            {}, QStringLiteral("ReadDireEntrega")))
        return entries;
    while (query.next()) {
        DeliveryAddress entry;
        entry.id = deliveryAddressKind;
        entry.nom_entrega = text(query.value(0));
        entry.dom_entrega = text(query.value(1));
        entry.pob_entrega = text(query.value(2));
        entry.pro_entrega = text(query.value(3));
        entry.cp_entrega = text(query.value(4));
        entry.pais_entrega = text(query.value(5));
        entry.tel_entrega = text(query.value(6));
        entry.pers_entrega = text(query.value(7));
        entry.codigo_entrega = optionalInteger(query.value(8));
        entry.observacions = text(query.value(9));
        entries.append(entry);
    }
    return entries;
}

// The signed-in customer's own row's address columns, NULL kept; none when he has no row.
QSqlRecord customerRow(QSqlDatabase &db, const QString &user)
{
    QSqlQuery query(db);
    if (BoundQuery::exec(
            query,
            QStringLiteral(
                "SELECT codi_entrega, dom_entrega, nom_entrega, pob_entrega, pro_entrega, cp_ent, "
                "tel_entrega, domicili, nom_comercial, ciutat, provincia FROM clients WHERE codic_client = ?"),
            {user}, QStringLiteral("ReadDireEntrega"))
        && query.next())
        return query.record();
    // Looking up a column in an empty record gives an invalid QVariant, so optionalInteger then
    // finds no number.
    return {};
}

void chooseDefault(QSqlDatabase &db, QList<DeliveryAddress> &entries, const QSqlRecord &customer)
{
    // A number that matches no entry is not discarded: the search goes on to the street, and an
    // entry added there carries it.
    const std::optional<qint64> number = optionalInteger(customer.value(QStringLiteral("codi_entrega")));
    if (number && markByNumber(entries, *number))
        return;

    const QString street = text(customer.value(QStringLiteral("dom_entrega")));
    if (!street.isEmpty()) {
        if (!markByStreet(entries, street)) {
            DeliveryAddress entry;
            entry.id = customerDeliveryAddressKind;
            entry.codigo_entrega = number;
            entry.nom_entrega = text(customer.value(QStringLiteral("nom_entrega")));
            entry.dom_entrega = street;
            entry.pob_entrega = text(customer.value(QStringLiteral("pob_entrega")));
            entry.pro_entrega = text(customer.value(QStringLiteral("pro_entrega")));
            entry.cp_entrega = text(customer.value(QStringLiteral("cp_ent")));
            entry.tel_entrega = text(customer.value(QStringLiteral("tel_entrega")));
            entry.defecte = 1;
            entries.append(entry);
        }
        // A delivery street settles the choice whether it was found or added, so the flagged and
        // fiscal addresses are not looked at.
        return;
    }

    // addressRows does not read the defecte column, so the flagged row is fetched here by its
    // codigo and then looked up in the list.
    const QVariant flagged =
        BoundQuery::lastValue(db, QStringLiteral("SELECT codigo FROM DireccionEnvioClients WHERE defecte = 1 LIMIT 1"),
                              {}, QStringLiteral("ReadDireEntrega"));
    if (const std::optional<qint64> flaggedNumber = optionalInteger(flagged);
        flaggedNumber && markByNumber(entries, *flaggedNumber))
        return;

    const QString fiscalStreet = text(customer.value(QStringLiteral("domicili")));
    if (fiscalStreet.isEmpty() || markByStreet(entries, fiscalStreet))
        return;
    DeliveryAddress entry;
    entry.id = fiscalAddressKind;
    // The fiscal address has no row of its own in the list, so it gets the fixed number 0 rather
    // than an empty one.
    entry.codigo_entrega = 0;
    entry.nom_entrega = text(customer.value(QStringLiteral("nom_comercial")));
    entry.dom_entrega = fiscalStreet;
    entry.pob_entrega = text(customer.value(QStringLiteral("ciutat")));
    entry.pro_entrega = text(customer.value(QStringLiteral("provincia")));
    entry.defecte = 1;
    entries.append(entry);
}

} // namespace

void readDeliveryAddresses(const AppState &app, DataState &data)
{
    // The list must be in place before chooseDefault, which searches it and may append to it.
    data.deliveryAddresses = addressRows(data.dbConn);
    chooseDefault(data.dbConn, data.deliveryAddresses, customerRow(data.dbConn, app.user));
}

void readShippingCharges(const AppState &app, DataState &data)
{
    // Resetting before the settings check keeps an earlier charge from surviving once the option
    // is off.
    data.shippingCharges = ShippingCharges();
    if (!app.settings.pagoPortesAgencia)
        return;
    ShippingCharges &portes = data.shippingCharges;
    const QString function = QStringLiteral("ReadPortes");
    QSqlQuery carrier(data.dbConn);
    if (BoundQuery::exec(carrier,
                         QStringLiteral("SELECT Codigo, Portes, IvaPortes FROM AGENCIAS WHERE PorDefecto = 1 LIMIT 1"),
                         {}, function)
        && carrier.next()) {
        portes.codigo_agencia = text(carrier.value(0));
        portes.base = RecordReading::number(carrier.value(1));
        portes.cod_imp1 = text(carrier.value(2));
    }
    // The customer must already be loaded, because his tax group is half of the key of the grupiva
    // lookup below.
    portes.cod_imp2 = data.customer.codic_ivaneg;

    QSqlQuery taxes(data.dbConn);
    if (BoundQuery::exec(
            taxes,
            QStringLiteral("SELECT impost1, impost2 FROM grupiva WHERE codic_ivapro = ? AND codic_ivaneg = ? LIMIT 1"),
            {portes.cod_imp1, portes.cod_imp2}, function)
        && taxes.next()) {
        portes.imp1 = RecordReading::number(taxes.value(0));
        portes.imp2 = RecordReading::number(taxes.value(1));
    }
    portes.importe_limite = data.configuration.number(QStringLiteral("ImportPortes"));
    // Both taxes are percentages of the base, not of each other: base 10 with rates 21 and 5 gives
    // 2.1 and 0.5, so importe is 12.6. Without a grupiva row the rates keep the values
    // ShippingCharges starts with.
    portes.importe_imp1 = portes.base * portes.imp1 / 100;
    portes.importe_imp2 = portes.base * portes.imp2 / 100;
    portes.importe = portes.base + portes.importe_imp1 + portes.importe_imp2;
}
