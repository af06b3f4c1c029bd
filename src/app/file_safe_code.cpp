/*
 * Turns codes into file names and back through one shared table of characters and markers, and
 * judges whether a text can serve as a file name. toFileSafe() and fromFileSafe() walk the same
 * table in opposite directions, so a change to an entry changes both. The name check does not use
 * the table; it builds on the control character test.
 */
#include "app/file_safe_code.h"

#include <algorithm>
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

bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

} // namespace

bool holdsControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isControl);
}

// Dots are refused only when they are the whole name: "a..b" passes, ".." does not.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !holdsControlCharacter(name);
}

QString toFileSafe(const QString &code)
{
    // Nearly every code holds no marked character: it is its own name, without a copy.
    const auto marked = [](QChar character) {
        return std::any_of(markers().cbegin(), markers().cend(),
                           [character](const auto &entry) { return entry.first == character; });
    };
    if (std::none_of(code.cbegin(), code.cend(), marked))
        return code;
    // No marker holds a character of the table, so a later pass cannot alter a marker already put
    // in: "A/B?" becomes "A@2@B?" and then "A@2@B@5@".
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
