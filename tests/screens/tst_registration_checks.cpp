// ctest-label: unit
// The registration and question forms' checks, one row per case, in the user's language.
#include "app/edition_settings_sign_in.h"
#include "lang/lang.h"
#include "screens/account/contact_checks.h"
#include "screens/account/question_form.h"
#include "screens/account/registration_form.h"
#include "sync/registration_fields.h"

#include "lang_text.h"

#include <QtTest>

// Lets these types be test columns: QTest stores each cell by its meta type for QFETCH to take out
// again. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(ContactChecks::Nif)
Q_DECLARE_METATYPE(RegistrationForm::Form)
Q_DECLARE_METATYPE(QuestionUpload::Question)

namespace {

// A form without extras that passes the checks, so each case spoils one thing and the refusal can
// come from that alone.
RegistrationForm::Form filledForm()
{
    RegistrationForm::Form form;
    // Walks the form's own table of fixed fields, so a field added there is filled here without a
    // change.
    for (const RegistrationForm::FixedField &fixed : RegistrationForm::fixedFields())
        form.*fixed.member = QStringLiteral("x");
    // Must follow the loop, which has just put "x" here, and "x" is no address.
    form.email = QStringLiteral("ana@sol.es");
    return form;
}

// Sets only what the checks of an extra field need. The label "Field" is what the expected
// messages end in, and whatever is not set, such as the visibility, keeps its default.
RegistrationField extra(const QString &type, const QVariant &required, const QString &value)
{
    RegistrationField field;
    field.id = QStringLiteral("f");
    field.type = type;
    field.text = QStringLiteral("Field");
    field.required = required.toBool();
    field.value = value;
    return field;
}

} // namespace

// Calls the checks directly, without a window or a server. Each function with a name ending in
// _data supplies the rows for the one without it.
class TestRegistrationChecks : public QObject
{
    Q_OBJECT

private slots:
    // What the description's members make of a field; a description that does not read gives
    // no field at all.
    void fieldDescription_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // rowId/visible/marked/required/insertable per field
        QTest::newRow("malformed") << "{'fields': ["
                                   << "";
        // The JSON itself is sound, but "fields" holds an object where a list is needed, which
        // also gives no field.
        QTest::newRow("no list of fields") << "{\"fields\": {\"id\": \"a\"}}"
                                           << "";
        // The text "a" is passed over and the object after it is still read. With no flags given,
        // b is visible and everything else is off.
        QTest::newRow("an element that is no object") << "{\"fields\": [\"a\", {\"id\": \"b\"}]}"
                                                      << "b/1/0/0/0";
        // The made-up id counts positions from 1, so the second field becomes selectable_2.
        QTest::newRow("no id: type and position") << "{\"fields\": [{\"type\": \"text\"}, {\"type\": \"selectable\"}]}"
                                                  << "text_1/1/0/0/0 selectable_2/1/0/0/0";
        // The flags differ in how they read text. "yes" makes the field required but does not mark
        // its label, and a visible given as the text "true" leaves the field hidden.
        QTest::newRow("true-like flags")
            << "{\"fields\": [{\"id\": \"a\", \"required\": \"yes\", \"insertable\": 1, \"visible\": \"true\"}]}"
            << "a/0/0/1/1";
        // The texts "0" and "false" count as off, although neither is empty. Here visible is a
        // real boolean and the field shows.
        QTest::newRow("false-like flags")
            << "{\"fields\": [{\"id\": \"a\", \"required\": \"0\", \"insertable\": \"false\", \"visible\": true}]}"
            << "a/1/0/0/0";
        // Only here are both marked and required set. The odd id is kept as it is: reading the
        // description does not judge it, isPlainIdentifier does.
        QTest::newRow("the boolean true marks the label")
            << "{\"fields\": [{\"id\": \"x); DROP TABLE\", \"required\": true}]}"
            << "x); DROP TABLE/1/1/1/0";
    }
    void fieldDescription()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QStringList fields;
        for (const RegistrationField &field : RegistrationFields::fromDescription(json))
            fields << QStringLiteral("%1/%2/%3/%4/%5")
                          .arg(field.rowId)
                          .arg(int(field.visible))
                          .arg(int(field.markedRequired))
                          .arg(int(field.required))
                          .arg(int(field.insertable));
        QCOMPARE(fields.join(QLatin1Char(' ')), expected);
    }

    void plainIdentifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("column name") << "nom_client" << true;
        QTest::newRow("a statement") << "x); DROP TABLE" << false;
        QTest::newRow("a leading digit") << "1a" << false;
        QTest::newRow("a quote") << "a'b" << false;
        QTest::newRow("empty") << "" << false;
        // Made of letters alone, so it is the length that rules it out.
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << false;
    }
    void plainIdentifiers()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(RegistrationFields::isPlainIdentifier(name), plain);
    }

    void emailPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain address") << "ana@sol.es" << true;
        // The check looks for an address somewhere in the text; it does not demand that the text
        // be nothing else.
        QTest::newRow("an address among other words") << "write to ana@sol.es today" << true;
        QTest::newRow("one character after the dot") << "ana@sol.e" << false;
        QTest::newRow("no at sign") << "ana.sol.es" << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailPattern()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(ContactChecks::containsEmailAddress(text), found);
    }

    void taxNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ContactChecks::Nif>("expected");
        // The letter follows from the number: 12345678 leaves 14 when divided by 23, and 14 stands
        // for Z.
        QTest::newRow("DNI") << "12345678Z" << ContactChecks::Nif::Valid;
        QTest::newRow("DNI in lower case") << "12345678z" << ContactChecks::Nif::Valid;
        QTest::newRow("DNI with the wrong letter") << "12345678A" << ContactChecks::Nif::BadLetter;
        // The leading X counts as 0, so 1234567 is divided by 23; the remainder 19 stands for L.
        QTest::newRow("NIE") << "X1234567L" << ContactChecks::Nif::Valid;
        // Z would not be reached as a letter check: one digit is missing, so the format already
        // fails.
        QTest::newRow("seven digits") << "1234567Z" << ContactChecks::Nif::BadFormat;
        QTest::newRow("a 2,000-character text") << QString(2000, QLatin1Char('9')) << ContactChecks::Nif::BadFormat;
    }
    void taxNumber()
    {
        QFETCH(QString, text);
        QFETCH(ContactChecks::Nif, expected);
        QCOMPARE(ContactChecks::checkNif(text), expected);
    }

    // Every required fixed field empty in turn, then the e-mail, the extras and the terms.
    void registrationRefusal_data()
    {
        QTest::addColumn<RegistrationForm::Form>("form");
        QTest::addColumn<bool>("terms");
        QTest::addColumn<QString>("expected");
        const QString request = text("request_field") + QLatin1Char(' ');
        // Takes the cases from the form's table, so a new required field gets its own row. The
        // expected message is built from that field's label.
        for (const RegistrationForm::FixedField &fixed : RegistrationForm::fixedFields()) {
            if (fixed.field == RegistrationForm::Fixed::Company)
                continue; // not required in this edition
            RegistrationForm::Form form = filledForm();
            form.*fixed.member = QString();
            QTest::addRow("%s empty", qPrintable(fixed.rowId))
                << form << true << request + Lang::text(fixed.labelKey).toLower();
        }
        RegistrationForm::Form noAt = filledForm();
        noAt.email = QStringLiteral("ana.sol.es");
        QTest::newRow("e-mail without @") << noAt << true << text("error_login_invalid_email");
        // Hiding a field does not excuse it: required and empty, it still stops the registration.
        RegistrationForm::Form hidden = filledForm();
        hidden.extras = {extra("text", true, "")};
        hidden.extras[0].visible = false;
        QTest::newRow("a required hidden extra") << hidden << true << text("request_field") + "  Field";
        // Not required, but once something is typed it has to hold an address. An optional field
        // is only let through unchecked when left empty.
        RegistrationForm::Form badMail = filledForm();
        badMail.extras = {extra("email", false, "nobody")};
        QTest::newRow("an extra e-mail without address")
            << badMail << true << text("error_login_invalid_email_on_field") + " Field";
        RegistrationForm::Form badNif = filledForm();
        badNif.extras = {extra("nif", false, "12345678A")};
        QTest::newRow("an extra tax number with the wrong letter")
            << badNif << true << text("error_login_invalid_nif_letter_on_field").arg("Field");
        // A caption takes no input, so its required flag is passed over. The terms are left
        // unaccepted to show that the check went on past it.
        RegistrationForm::Form caption = filledForm();
        caption.extras = {extra("blanc", true, "")};
        QTest::newRow("a required caption is no field: the terms")
            << caption << false << text("information_accept_policies_required");
        // All fixed fields are empty in this form, the e-mail included, and still nothing is
        // refused.
        RegistrationForm::Form onlyExtras;
        onlyExtras.onlyExtraFields = true;
        QTest::newRow("only extra fields: no fixed check") << onlyExtras << true << QString();
        // There is no upper limit on length here; the address at the end of the long e-mail is
        // still found.
        RegistrationForm::Form longValues = filledForm();
        for (const RegistrationForm::FixedField &fixed : RegistrationForm::fixedFields())
            longValues.*fixed.member = QString(2000, QLatin1Char('a'));
        longValues.email = QString(2000, QLatin1Char('a')) + QStringLiteral("@sol.es");
        QTest::newRow("2,000-character values pass") << longValues << true << QString();
    }
    void registrationRefusal()
    {
        QFETCH(RegistrationForm::Form, form);
        QFETCH(bool, terms);
        QFETCH(QString, expected);
        // No refusal is turned into an empty text, which is what the passing rows expect. The
        // default settings are the ones under which the company may stay empty.
        QCOMPARE(RegistrationForm::refusal(form, terms, SignInSettings{}).value_or(QString()), expected);
    }

    // The expected values are the message keys themselves, where the registration's rows hold the
    // finished text.
    void questionRefusal_data()
    {
        QTest::addColumn<QuestionUpload::Question>("question");
        QTest::addColumn<bool>("emailRequired");
        QTest::addColumn<QString>("expected");
        // Name and message are missing too, so this row also fixes the order: the e-mail is asked
        // for first.
        QTest::newRow("everything empty") << QuestionUpload::Question{} << true << "error_inquiry_required_email";
        QTest::newRow("an optional e-mail left empty is not tested")
            << QuestionUpload::Question{"Ana", "", "", "Hola"} << false << "";
        // The e-mail is optional here, but one that was filled in must still be an address.
        QTest::newRow("an e-mail without address")
            << QuestionUpload::Question{"Ana", "", "ana", "Hola"} << false << "error_inquiry_invalid_email";
        QTest::newRow("no name") << QuestionUpload::Question{"", "", "a@b.es", "Hola"} << true
                                 << "error_inquiry_required_name";
        QTest::newRow("no message") << QuestionUpload::Question{"Ana", "", "a@b.es", ""} << true
                                    << "error_inquiry_required_message";
    }
    void questionRefusal()
    {
        QFETCH(QuestionUpload::Question, question);
        QFETCH(bool, emailRequired);
        QFETCH(QString, expected);
        SignInSettings settings;
        settings.consultaEmailObligatorio = emailRequired;
        QCOMPARE(QuestionForm::refusal(question, settings).value_or(QString()), expected);
    }
};

// None of these checks needs a window, so the program runs with a core application and no display.
QTEST_GUILESS_MAIN(TestRegistrationChecks)
#include "tst_registration_checks.moc"
