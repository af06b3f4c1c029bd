/*
 * Turns a customer record into the ordered list of sections and fields a data sheet shows, holding
 * language keys and raw text but drawing nothing. One lambda reads a column and a second, built on
 * it, chooses between delivery and fiscal columns. The list starts with the rows that are present
 * for every customer, and the salesperson block goes on the end when the record calls for it.
 */
#include "screens/account/customer_sheet_rows.h"

namespace CustomerSheetRows {

namespace {

Row section(const char *id, const char *labelKey)
{
    // The braces fill Row in the order its members are declared, so reordering the struct would
    // mix up id, key and value.
    return {Row::Kind::Section, QString::fromLatin1(id), QString::fromLatin1(labelKey), {}};
}

Row field(const char *id, const char *labelKey, const QString &value)
{
    return {Row::Kind::Field, QString::fromLatin1(id), QString::fromLatin1(labelKey), value};
}

} // namespace

QList<Row> rows(const Customer &customer)
{
    // With no customer loaded each value reads as "", so the general and delivery rows still
    // appear, blank, and the salesperson section is left out.
    const auto value = [&customer](const char *column) {
        return customer.loaded ? customer.row.text(QString::fromLatin1(column)) : QString();
    };
    // Without a delivery address the fiscal data stands for the whole delivery block.
    const bool ownDelivery = !value("dom_entrega").isEmpty();
    // The choice is made once for the block, not per field: with dom_entrega empty and tel_entrega
    // "555", the phone row shows telefon and the "555" is ignored.
    const auto delivery = [&](const char *own, const char *fiscal) { return value(ownDelivery ? own : fiscal); };

    // The id "entrega" occurs twice, on the delivery section and on the field below it, so a
    // search by id must look at the kind too. The delivery time has no fiscal counterpart and is
    // read directly.
    QList<Row> list{
        section("general", "common_general_information"),
        field("codic_client", "common_code", value("codic_client")),
        field("nom_comercial", "common_trade_name", value("nom_comercial")),
        field("nom_client", "common_tax_name", value("nom_client")),
        field("nif", "common_nif", value("nif")),
        field("domicili", "common_home_address", value("domicili")),
        field("ciutat", "common_town", value("ciutat")),
        field("provincia", "common_province", value("provincia")),
        field("cp", "common_postal_code", value("cp")),
        field("telefon", "common_phone", value("telefon")),
        field("email", "common_email", value("email")),
        field("pers_contacto", "common_contact_person", value("pers_contacto")),
        section("entrega", "nav_delivery_data"),
        field("entrega", "common_delivery", QString()),
        field("dom_entrega", "common_address", delivery("dom_entrega", "domicili")),
        field("pob_entrega", "common_town", delivery("pob_entrega", "ciutat")),
        field("cp_entrega", "common_postal_code", delivery("cp_ent", "cp")),
        field("pro_entrega", "common_province", delivery("pro_entrega", "provincia")),
        field("tel_entrega", "common_phone", delivery("tel_entrega", "telefon")),
        field("horario_entrega", "common_delivery_time", value("HORARI_ENTREGA")),
    };
    // Presence follows free fields 7 and 8; what shows is free fields 1 and 2.
    if (!value("CampoLibre7").isEmpty() || !value("CampoLibre8").isEmpty()) {
        // With CampoLibre7 set and CampoLibre1 empty the section appears with a blank name; with
        // only CampoLibre1 set it does not appear.
        list.append(section("datos_comercial", "common_salesperson_information"));
        list.append(field("nombre_representante", "common_name", value("CampoLibre1")));
        list.append(field("telefono_representante", "common_phone", value("CampoLibre2")));
    }
    return list;
}

} // namespace CustomerSheetRows
