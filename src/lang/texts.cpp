/*
 * Answers text and unit lookups from the loaded state. lookUp() carries the fallback chain for
 * text(), texts() and, through text(), format(); hasText() bypasses it and sees the current table
 * alone.
 */
#include "lang/lang.h"
#include "lang/lang_state.h"

#include "app/log.h"

namespace Lang {
namespace {

QStringList lookUp(const QString &key)
{
    const detail::State &s = detail::loadedState();
    if (const auto found = s.texts.find(key))
        return *found;
    AppLog::debugPrint(QStringLiteral("lang"), QStringLiteral("text"),
                       QStringLiteral("no text for \"%1\" in \"%2\"").arg(key, s.language));
    if (const auto spanish = s.spanish.find(key))
        return *spanish;
    // Never an empty list, which text() needs for constFirst().
    return {key};
}

} // namespace

QString text(const QString &key)
{
    return lookUp(key).constFirst();
}

QStringList texts(const QString &key)
{
    return lookUp(key);
}

bool hasText(const QString &key)
{
    return detail::loadedState().texts.find(key).has_value();
}

QString fillPlaceholders(const QString &pattern, const QStringList &args)
{
    QString filled;
    filled.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Only one digit is read, so "%12" is "%1" followed by "2". Inserted arguments are not
        // rescanned: "%1 of %2" with "%2" and "5" gives "%2 of 5".
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int index = pattern.at(i + 1).digitValue();
            if (index >= 1 && index <= args.size()) {
                filled += args.at(index - 1);
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

QString format(const QString &key, const QStringList &args)
{
    return fillPlaceholders(text(key), args);
}

QString upper(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text.toUpper();
}

QString lower(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text.toLower();
}

QString unitName(const QVariant &unit)
{
    const int type = unit.typeId();
    if ((type != QMetaType::QString && type != QMetaType::QByteArray) || unit.isNull())
        return QString(QLatin1String(""));
    const QString name = unit.toString();
    if (name.isEmpty())
        return name;
    // Only the search is lower-cased: "KG" looks for "kg", and comes back as "KG" if there is no
    // entry.
    return detail::loadedState().units.value(lower(name), name);
}

} // namespace Lang
