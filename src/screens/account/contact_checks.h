#pragma once

#include <QString>

// The text tests the registration and question forms share.
namespace ContactChecks {

// Whether the text holds, anywhere, an address: a run of letters, digits, ".", "%", "+" or
// "-", "@", another such run, "." and two to four letters or digits.
bool containsEmailAddress(const QString &text);

// validaNIF: the Spanish national identity number (eight digits and a letter) or foreigner
// identity number (X, Y or Z, seven digits and a letter), with its control letter.
enum class Nif { Valid, BadFormat, BadLetter };
Nif checkNif(const QString &text);

} // namespace ContactChecks
