/*
 * Checks a question by a chain of early returns, so one refusal is reported at a time and the
 * order of the tests decides which.
 */
#include "screens/account/question_form.h"

#include "app/edition_settings_sign_in.h"
#include "screens/account/contact_checks.h"

namespace QuestionForm {

std::optional<QString> refusal(const QuestionUpload::Question &question, const SignInSettings &settings)
{
    if (question.email.isEmpty() && settings.consultaEmailObligatorio)
        return QStringLiteral("error_inquiry_required_email");
    // No setting is consulted here: an optional e-mail is still tested once something has been
    // typed. The key returned is untranslated, and the caller looks it up.
    if (!question.email.isEmpty() && !ContactChecks::containsEmailAddress(question.email))
        return QStringLiteral("error_inquiry_invalid_email");
    if (question.nombre.isEmpty() && settings.consultaNombreObligatorio)
        return QStringLiteral("error_inquiry_required_name");
    if (question.telefono.isEmpty() && settings.consultaTelfObligatorio)
        return QStringLiteral("error_inquiry_required_phone");
    if (question.mensaje.isEmpty() && settings.consultaMensajeObligatorio)
        return QStringLiteral("error_inquiry_required_message");
    return std::nullopt;
}

} // namespace QuestionForm
