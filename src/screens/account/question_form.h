#pragma once

#include "sync/question_upload.h"

#include <optional>

struct SignInSettings;

namespace QuestionForm {

// The text key of the first check that fails, in this order:
//
//     e-mail empty and required (consultaEmailObligatorio)   error_inquiry_required_email
//     e-mail given but holding no address                    error_inquiry_invalid_email
//     name empty and required (consultaNombreObligatorio)    error_inquiry_required_name
//     phone empty and required (consultaTelfObligatorio)     error_inquiry_required_phone
//     message empty and required (consultaMensajeObligatorio) error_inquiry_required_message
//
// An optional e-mail left empty is no address to test: the question goes without one.
std::optional<QString> refusal(const QuestionUpload::Question &question, const SignInSettings &settings);

} // namespace QuestionForm
