/*
 * Holds the rules of a registration form: which fixed fields it has, which must be filled, which
 * are accented, and why a form is refused. A single table ties each fixed field to its member in
 * Form and its label, and the checks walk that table. refusal() goes through the fixed fields, the
 * edition's extra fields and the terms, and stops at the first problem. Its answer is text already
 * translated, ready to show.
 */
#include "screens/account/registration_form.h"

#include "app/edition_settings_sign_in.h"
#include "lang/lang.h"
#include "screens/account/contact_checks.h"

namespace RegistrationForm {

// The order matters: it decides which of several missing fields is reported first. The table is
// built on the first call and shared by reference afterwards.
const QList<FixedField> &fixedFields()
{
    static const QList<FixedField> fields{
        {Fixed::Email, &Form::email, QStringLiteral("staticForm_email"), QStringLiteral("common_email")},
        {Fixed::Company, &Form::empresa, QStringLiteral("staticForm_empresa"), QStringLiteral("common_company")},
        {Fixed::Name, &Form::nom, QStringLiteral("staticForm_nombre"), QStringLiteral("common_name")},
        {Fixed::Nif, &Form::nif, QStringLiteral("staticForm_nif"), QStringLiteral("common_nif")},
        {Fixed::Phone, &Form::telefono, QStringLiteral("staticForm_telefono"), QStringLiteral("common_phone")},
        {Fixed::Address, &Form::direccion, QStringLiteral("staticForm_domicilio"),
         QStringLiteral("common_home_address")},
        {Fixed::Town, &Form::ciutat, QStringLiteral("staticForm_localidad"), QStringLiteral("common_town")},
        {Fixed::PostalCode, &Form::cp, QStringLiteral("staticForm_cp"), QStringLiteral("common_postal_code")},
        {Fixed::Province, &Form::provincia, QStringLiteral("staticForm_provincia"), QStringLiteral("common_province")}};
    return fields;
}

namespace {

// Reads the field's own flag alone; the wider rules are added by isRequired() and isAccented().
// The switch has no default, so a compiler can warn when a new field is not handled; Province
// leaves it for the last return.
bool ownSetting(Fixed field, const SignInSettings &settings)
{
    switch (field) {
    case Fixed::Email:
        return settings.emailObligatorio;
    case Fixed::Company:
        return settings.empresaObligatorio;
    case Fixed::Name:
        return settings.nombreObligatorio;
    case Fixed::Nif:
        return settings.nifObligatorio;
    case Fixed::Phone:
        return settings.telefonoObligatorio;
    case Fixed::Address:
        return settings.domicilioObligatorio;
    case Fixed::Town:
        return settings.localidadObligatorio;
    case Fixed::PostalCode:
        return settings.cpObligatorio;
    case Fixed::Province:
        break;
    }
    return settings.provinciaObligatorio;
}

// The callers pass the separator because they space it differently: one blank for fixed fields,
// two for extra ones.
QString requestField(const QString &separator, const QString &name)
{
    return Lang::text(QStringLiteral("request_field")) + separator + name;
}

std::optional<QString> fixedRefusal(const Form &form, const SignInSettings &settings)
{
    // The e-mail is tested ahead of the table, for content as well as presence, so its entry in
    // the loop below can no longer fail.
    if (form.email.isEmpty())
        return requestField(QStringLiteral(" "), Lang::text(QStringLiteral("common_email")).toLower());
    if (!ContactChecks::containsEmailAddress(form.email))
        return Lang::text(QStringLiteral("error_login_invalid_email"));
    for (const FixedField &fixed : fixedFields()) {
        if (isRequired(fixed.field, settings) && (form.*fixed.member).isEmpty())
            return requestField(QStringLiteral(" "), Lang::text(fixed.labelKey).toLower());
    }
    return std::nullopt;
}

std::optional<QString> extraRefusal(const RegistrationField &field)
{
    if (field.isCaption())
        return std::nullopt;
    if (field.required && field.value.isEmpty())
        return requestField(QStringLiteral("  "), field.text);
    // Past this point the value is not empty, so an optional field left blank skips the format
    // checks. Types other than "email" and "nif" have no format check.
    if (field.value.isEmpty())
        return std::nullopt;
    if (field.type == QLatin1String("email") && !ContactChecks::containsEmailAddress(field.value))
        return Lang::text(QStringLiteral("error_login_invalid_email_on_field")) + QLatin1Char(' ') + field.text;
    if (field.type == QLatin1String("nif")) {
        switch (ContactChecks::checkNif(field.value)) {
        case ContactChecks::Nif::BadFormat:
            return Lang::text(QStringLiteral("error_login_invalid_nif_format_on_field")) + QLatin1Char(' ')
                + field.text;
        case ContactChecks::Nif::BadLetter:
            // This text carries a placeholder for the field's name, while the other two messages
            // have the name appended.
            return Lang::text(QStringLiteral("error_login_invalid_nif_letter_on_field")).arg(field.text);
        case ContactChecks::Nif::Valid:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

// The e-mail is required whatever its flag says, and the company follows its flag alone. The
// others are also required in every b2c edition: there an empty phone is refused even with
// telefonoObligatorio off.
bool isRequired(Fixed field, const SignInSettings &settings)
{
    switch (field) {
    case Fixed::Email:
        return true;
    case Fixed::Company:
        return settings.empresaObligatorio;
    default:
        return settings.b2c || ownSetting(field, settings);
    }
}

// Not the same as isRequired(): a b2c edition accents the company without requiring it, and
// elsewhere an e-mail whose flag is off is required without being accented.
bool isAccented(Fixed field, const SignInSettings &settings)
{
    return settings.b2c || ownSetting(field, settings);
}

std::optional<QString> refusal(const Form &form, bool termsAccepted, const SignInSettings &settings)
{
    // A form made only of extra fields skips the whole fixed part, the e-mail included.
    if (!form.onlyExtraFields) {
        if (std::optional<QString> fixed = fixedRefusal(form, settings))
            return fixed;
    }
    for (const RegistrationField &field : form.extras) {
        if (std::optional<QString> extra = extraRefusal(field))
            return extra;
    }
    // Tested last, so the terms are mentioned only once all the fields are in order.
    if (!termsAccepted)
        return Lang::text(QStringLiteral("information_accept_policies_required"));
    return std::nullopt;
}

} // namespace RegistrationForm
