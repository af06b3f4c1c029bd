#include "lang/lang.h"

#include "app/shared_functions_files.h"

namespace Lang {

// The variant of the language being spoken. Resolving afresh could name another language
// (a requested language that is not the user's choice is not what resolution gives back),
// and the screen would mix an image of one language with texts of another.
QString fileNameWithLanguage(const QString &name, const QString &directory)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString variant = name.left(dot) + QLatin1Char('_') + currentLanguage() + name.mid(dot);
    return SharedFiles::fileExists(variant, directory) ? variant : name;
}

} // namespace Lang
