/*
 * Turns a code into a name usable for a file by swapping ten characters for markers, and tells
 * whether a name can stand alone.
 */
#include "data/file_safe_name.h"

#include <utility>

namespace FileSafeName {

QString fromCode(const QString &code)
{
    static const std::pair<QChar, QLatin1String> markers[] = {
        {u'\\', QLatin1String("@1@")}, {u'/', QLatin1String("@2@")}, {u':', QLatin1String("@3@")},
        {u'*', QLatin1String("@4@")}, {u'?', QLatin1String("@5@")}, {u'"', QLatin1String("@6@")},
        {u'<', QLatin1String("@7@")}, {u'>', QLatin1String("@8@")}, {u'|', QLatin1String("@9@")},
        {QChar(0x00BA), QLatin1String("@10@")},
    };
    QString name = code;
    // Markers hold only "@" and digits, none of which is itself replaced, so no pass alters an
    // earlier marker: "a/b:c" ends as "a@2@b@3@c".
    for (const auto &[character, marker] : markers)
        name.replace(character, marker);
    return name;
}

bool isUsable(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace FileSafeName
