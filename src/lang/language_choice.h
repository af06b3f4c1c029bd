#pragma once

#include <QString>
#include <QStringList>

// Which language the app speaks, as a pure rule over its inputs, so the rule can be read and
// tested apart from where the inputs are stored (language.h gathers them).
namespace Lang {

// The languages the app has texts for, in this order, and the one it falls back to.
QStringList supportedLanguages(); // "es", "ca", "en"
QString defaultLanguage();        // "es"

struct LanguageInputs
{
    QString requested;   // a code asked for by the caller, or ""
    QStringList offered; // the languages the edition offers
    QStringList supported = supportedLanguages();
    QString stored;              // the last language in force
    bool selectedByUser = false; // the stored language was the user's own choice
    QString device;              // the device's language (two letters)
};

// The first of these that is not empty, supported and offered: the requested code; the stored
// code, only when the user chose it; the device language. Else the default language. So an
// edition that offers no language always speaks the default one, and a stored code counts
// only once the user has picked it: until then the device wins at every start.
QString chooseLanguage(const LanguageInputs &inputs);

} // namespace Lang
