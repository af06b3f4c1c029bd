#pragma once

#include "engine/platform/mail_composer.h"

#include <QByteArray>
#include <optional>

// The Internet message form of a mail (MIME, lines ending in CR LF): headers, the HTML body
// and each attachment as base64 parts of one multipart/mixed message, marked as an unsent
// draft so that mail programs open it for editing. Non-ASCII subjects and file names are
// encoded, so any text reaches the header safely.
namespace EmlMessage {

// None when an attachment cannot be read.
std::optional<QByteArray> write(const MailMessage &message);

} // namespace EmlMessage
