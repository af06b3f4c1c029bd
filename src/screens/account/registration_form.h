#pragma once

#include "sync/registration_upload.h"

#include <QList>
#include <QString>

#include <optional>

struct SignInSettings;

// The registration form's fixed fields and its checks on sending, apart from its drawing.
namespace RegistrationForm {

using Form = RegistrationUpload::Form;

// The fixed fields in their order on the form (and in the order of the checks):
//
//     row id                 label key             required when sending
//     staticForm_email       common_email          always, and it must hold an address
//     staticForm_empresa     common_company        empresaObligatorio
//     staticForm_nombre      common_name           B2C or nombreObligatorio
//     staticForm_nif         common_nif            B2C or nifObligatorio
//     staticForm_telefono    common_phone          B2C or telefonoObligatorio
//     staticForm_domicilio   common_home_address   B2C or domicilioObligatorio
//     staticForm_localidad   common_town           B2C or localidadObligatorio
//     staticForm_cp          common_postal_code    B2C or cpObligatorio
//     staticForm_provincia   common_province       B2C or provinciaObligatorio
//
// A field required when sending has " (*)" after its label. Its label is in the accent colour
// when its own setting (emailObligatorio for the e-mail) is on, and every fixed label is in a
// consumer edition.
enum class Fixed { Email, Company, Name, Nif, Phone, Address, Town, PostalCode, Province };

struct FixedField
{
    Fixed field;
    QString Form::*member; // the form record's member the field feeds
    QString rowId;
    QString labelKey;
};
const QList<FixedField> &fixedFields();

bool isRequired(Fixed field, const SignInSettings &settings);
bool isAccented(Fixed field, const SignInSettings &settings);

// The message of the first check that fails, in the form's order: the fixed fields (unless
// the form is only its extra fields), each extra field shown or not, then the terms.
std::optional<QString> refusal(const Form &form, bool termsAccepted, const SignInSettings &settings);

} // namespace RegistrationForm
