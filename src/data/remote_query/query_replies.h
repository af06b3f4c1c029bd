#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the replies of the app's online queries say, read from their last line (see
// online_queries.h for the requests). An empty last line says nothing: every reader then
// gives its "nothing" value, and the caller changes nothing.
namespace QueryReplies {

// One record of a "CUPONES_USOS" reply. countUsosGlobal is the record's last field and runs to
// its end; the others are found by name in any order. Numbers missing or empty are 0.
struct CouponUsage
{
    QString codigo;
    double numeroUsos = 0;       // limit per user, 0 = none
    double numeroUsosGlobal = 0; // limit over all users, 0 = none
    double countUsos = 0;        // uses by this user
    double countUsosGlobal = 0;  // uses by all users
};
// The records that name a coupon; a record without `codigo` names none and is left out.
QList<CouponUsage> couponUsage(const QString &lastLine);

// "CUPONES_REG": the reservation number, the first record's ID; "" when the line is empty or
// the first record has no ID.
QString reservationId(const QString &lastLine);

// "CUPONES_DELREG": nullopt for an empty line (no answer); else whether the first record is
// "1" (the server cancelled the reservation).
std::optional<bool> cancellationConfirmed(const QString &lastLine);

// "PELLAMO_STOCK": the line without its "STOCK#" marks, read as a quantity (decimal comma or
// point). nullopt when what is left is no number (an empty value, an error text, a page of
// HTML) or a negative one: such a reply says nothing about the stock, and the stock stands.
std::optional<double> stockQuantity(const QString &lastLine);

// A server-defined query's reply: its records of "name#value" fields, shown as one value or
// as a list of the first two fields of each record.
struct Inquiry
{
    enum class Kind {
        Empty,      // the last line is empty: the server has nothing to say
        OneValue,   // one record of one field: `name` and `value`
        List,       // anything else the list can show (the whole line goes to it)
        Unreadable, // a piece without "name#" (a web page, a server's error text)
    };
    Kind kind = Kind::Empty;
    QString name;
    QString value;
    int records = 0;
};
// An empty piece before the first separator and one after the last are not counted.
Inquiry inquiry(const QString &lastLine);

} // namespace QueryReplies
