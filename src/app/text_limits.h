#pragma once

#include <QString>

// Limits that the back office counts in bytes of UTF-8 (field widths of its tables and files).
namespace TextLimits {

// The longest start of text whose UTF-8 form fits in maxBytes, cut before a whole character:
// never inside a multi-byte sequence or between the two halves of a surrogate pair, so the
// result is always valid UTF-8 (a plain byte cut would leave half an "ñ" for the back office).
QString leftUtf8Bytes(const QString &text, qsizetype maxBytes);

// The number of bytes of text in UTF-8.
qsizetype utf8Size(const QString &text);

} // namespace TextLimits
