#include "app/file_safe_code.h"

#include <array>
#include <utility>

namespace FileSafeCode {

namespace {

// Both directions walk the table in this order, as the names already stored were made.
const std::array<std::pair<QChar, QLatin1StringView>, 10> &markers()
{
    static const std::array<std::pair<QChar, QLatin1StringView>, 10> table{{
        {u'\\', QLatin1StringView("@1@")},
        {u'/', QLatin1StringView("@2@")},
        {u':', QLatin1StringView("@3@")},
        {u'*', QLatin1StringView("@4@")},
        {u'?', QLatin1StringView("@5@")},
        {u'"', QLatin1StringView("@6@")},
        {u'<', QLatin1StringView("@7@")},
        {u'>', QLatin1StringView("@8@")},
        {u'|', QLatin1StringView("@9@")},
        {QChar(0x00BA), QLatin1StringView("@10@")},
    }};
    return table;
}

} // namespace

QString toFileSafe(const QString &code)
{
    QString name = code;
    for (const auto &[character, marker] : markers())
        name.replace(character, marker);
    return name;
}

QString fromFileSafe(const QString &name)
{
    QString code = name;
    for (const auto &[character, marker] : markers())
        code.replace(marker, QString(character));
    return code;
}

} // namespace FileSafeCode
