#pragma once

#include <QString>

// Text for the SQL scripts we write for the back office (orders, statistics, registrations).
// Those files are SQL text by contract, so their values cannot be bound; every text value goes
// through sqlEscape() and nothing else. Statements we run ourselves bind their values instead.
namespace SqlText {

// A free text as one line: CR LF, a lone LF and a lone CR each become one blank. The order's
// local rows keep their free texts in this form too, so they read as the export does.
QString oneLine(const QString &text);

// The one escape for text placed between apostrophes in a back-office script:
// - every apostrophe is doubled, so a value can never end its literal early;
// - it is oneLine(text), because the back office reads the script one statement a line and a
//   line end inside a value would split the statement;
// - NUL characters are dropped: a C-string reader on the other side would end the line there.
QString sqlEscape(const QString &text);

// sqlEscape(text) between apostrophes: the literal as it goes into the statement.
QString sqlStringLiteral(const QString &text);

} // namespace SqlText
