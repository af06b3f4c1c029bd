#pragma once

#include "data/records_customer.h"

#include <QList>
#include <QString>

// The rows of the customer data sheet `fichausuario`, read from the signed-in customer's
// record: sections (a header on light grey) and fields (a label and a value), in their order.
// Every value is text; a missing value is "".
//
// The delivery fields after the address fall back to the fiscal data as a whole when the
// customer has no delivery address (the test is on dom_entrega alone, so a delivery address
// with an empty town shows an empty town). The salesperson section is there when free field 7
// or 8 is set, and shows free fields 1 and 2.
namespace CustomerSheetRows {

struct Row
{
    enum class Kind { Section, Field };
    Kind kind = Kind::Field;
    QString id;       // the row id: "general", "codic_client", "entrega", ...
    QString labelKey; // a language key
    QString value;    // fields only
};

QList<Row> rows(const Customer &customer);

} // namespace CustomerSheetRows
