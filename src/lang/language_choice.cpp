/*
 * Picks a language code by testing candidates in a fixed order against the supported and offered
 * lists.
 */
#include "lang/language_choice.h"

namespace Lang {

QStringList supportedLanguages()
{
    return {QStringLiteral("es"), QStringLiteral("ca"), QStringLiteral("en")};
}

QString defaultLanguage()
{
    return QStringLiteral("es");
}

QString chooseLanguage(const LanguageInputs &inputs)
{
    const auto usable = [&inputs](const QString &code) {
        return !code.isEmpty() && inputs.supported.contains(code) && inputs.offered.contains(code);
    };
    if (usable(inputs.requested))
        return inputs.requested;
    if (inputs.selectedByUser && usable(inputs.stored))
        return inputs.stored;
    // With "es" and "ca" offered, an "en" device fails here and gets "es".
    if (usable(inputs.device))
        return inputs.device;
    return defaultLanguage();
}

} // namespace Lang
