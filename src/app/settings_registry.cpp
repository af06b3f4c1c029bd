/*
 * Reads and writes edition settings by name, through rows that tie a name to a member pointer, a
 * kind and the sources that may set it. A write goes through checkedSet(), which finds the row,
 * checks the source, converts the value by kind and only then assigns, so a refused value leaves
 * the setting as it was. setByTypedText() first checks the type tag, and applyDeploymentValues()
 * runs setByName() over a JSON object. Reads visit the same member pointers, with secrets left out
 * or masked. The rows are built once, on first use.
 */
#include "app/settings_registry.h"

#include "app/log.h"
#include "app/settings_registry_rows.h"
#include "app/value_conversions.h"

#include <QHash>
#include <QJsonValue>
#include <QMetaType>

#include <cmath>
#include <limits>
#include <optional>

namespace SettingsRegistry {
namespace {

const QString kModule = QStringLiteral("settings");

// Name and reason go into a single arg() call, so a name from outside that itself holds "%2" is
// printed as it stands.
void report(const QString &function, const QString &name, const QString &reason)
{
    // The value itself is never printed: it may be a password sent under a wrong name.
    AppLog::debugPrint(kModule, function, QStringLiteral("%1: %2, ignored").arg(name, reason));
}

QString outcomeText(SetOutcome outcome)
{
    switch (outcome) {
    case SetOutcome::Applied:
        return QStringLiteral("applied");
    case SetOutcome::UnknownName:
        return QStringLiteral("no such setting");
    case SetOutcome::NotSettableFromSource:
        return QStringLiteral("not settable from this source");
    case SetOutcome::WrongType:
        return QStringLiteral("value of the wrong type");
    }
    return {};
}

bool isTextual(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// Text rule: null is "", numbers are written out, other kinds of value are no text.
std::optional<QString> readText(const QVariant &value)
{
    // A JSON null in the deployment values therefore empties a text setting instead of being
    // refused.
    if (value.isNull())
        return QString();
    if (isTextual(value) || Values::isNumber(value))
        return value.toString();
    return std::nullopt;
}

// Numbers from outside are finite: the number rule, without infinities.
std::optional<double> readFiniteNumber(const QVariant &value)
{
    const std::optional<double> number = Values::readNumber(value);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

std::optional<int> readWholeNumber(const QVariant &value)
{
    const std::optional<double> number = readFiniteNumber(value);
    // The range is checked before the cast, because converting a double outside the range of int
    // is undefined behaviour. 3.0 passes as 3, while 3.5 is refused.
    if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<int>::min()
        || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// A text is cut at its commas into three components, each read as a number from 0 to 1, so
// components out of 255 such as "17,81,152" are refused.
std::optional<Colour> readColour(const QVariant &value)
{
    QVariantList components;
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        components = value.toList();
    } else if (isTextual(value)) {
        for (const QString &piece : value.toString().split(QLatin1Char(',')))
            components.append(piece);
    } else {
        return std::nullopt;
    }
    if (components.size() != 3)
        return std::nullopt;
    double parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        // An empty component is no component: the number rule's "" is 0 does not apply here.
        if (isTextual(components[i]) && components[i].toString().trimmed().isEmpty())
            return std::nullopt;
        const std::optional<double> part = readFiniteNumber(components[i]);
        if (!part || *part < 0 || *part > 1)
            return std::nullopt;
        parts[i] = *part;
    }
    return Colour{parts[0], parts[1], parts[2]};
}

// Image paths from outside stay inside the resource directory: relative, "/" as the only
// separator, no empty, "." or ".." segment, no drive or scheme.
std::optional<QString> readImagePath(const QVariant &value)
{
    const std::optional<QString> path = readText(value);
    // Both cases go back unchanged but mean different things: no value is a refusal, while an
    // empty path is accepted and stored.
    if (!path || path->isEmpty())
        return path;
    if (path->contains(QLatin1Char('\\')) || path->contains(QLatin1Char(':')))
        return std::nullopt;
    // split() keeps empty pieces, so "/img/a.png", "img//a.png" and "img/" each show an empty
    // segment and are refused, while "img/a.png" passes.
    for (const QString &segment : path->split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    }
    return path;
}

std::optional<QStringList> readTextList(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList texts;
        for (const QVariant &item : value.toList()) {
            // One item that is not text refuses the whole list, so a shortened list is never
            // stored.
            if (!isTextual(item))
                return std::nullopt;
            texts.append(item.toString());
        }
        return texts;
    }
    // A text is split at ",", keeping empty pieces: "" is a list of one empty code.
    if (isTextual(value))
        return value.toString().split(QLatin1Char(','));
    return std::nullopt;
}

// Stores a converted value through the row's member pointer, or leaves the setting alone when the
// conversion gave none. T must be the member's own type: std::get throws std::bad_variant_access
// when a row's kind and field do not agree.
template<typename T>
bool assign(EditionSettings &settings, const SettingField &field, const std::optional<T> &value)
{
    if (!value)
        return false;
    settings.*std::get<T EditionSettings::*>(field) = *value;
    return true;
}

// The kind, not the member's type, chooses the reader: Text and ImagePath both give a QString but
// follow different rules. A new kind needs a case here and in typeSuitsKind(); without one here
// its values end as WrongType.
bool convertAndAssign(EditionSettings &settings, const SettingEntry &entry, const QVariant &value)
{
    switch (entry.kind) {
    case SettingKind::Text:
        return assign(settings, entry.field, readText(value));
    case SettingKind::Secret: {
        const std::optional<QString> text = readText(value);
        // SecretText's constructor is explicit, so the text is wrapped by hand, and an empty
        // optional still stands for a refusal.
        std::optional<SecretText> secret;
        if (text)
            secret = SecretText(*text);
        return assign(settings, entry.field, secret);
    }
    case SettingKind::Flag:
        return assign(settings, entry.field, Values::readFlag(value));
    case SettingKind::WholeNumber:
        return assign(settings, entry.field, readWholeNumber(value));
    case SettingKind::Number:
        return assign(settings, entry.field, readFiniteNumber(value));
    case SettingKind::Colour:
        return assign(settings, entry.field, readColour(value));
    case SettingKind::ImagePath:
        return assign(settings, entry.field, readImagePath(value));
    case SettingKind::TextList:
        return assign(settings, entry.field, readTextList(value));
    }
    return false;
}

SetOutcome checkedSet(EditionSettings &settings, const QString &name, const QVariant &value, SettingSource source,
                      const QString &function)
{
    // The order of the tests decides which outcome is reported. The conversion has to come last
    // because it also assigns: an unknown name or a barred source must be ruled out before
    // anything is written.
    const SettingEntry *entry = find(name);
    SetOutcome outcome = SetOutcome::Applied;
    if (!entry)
        outcome = SetOutcome::UnknownName;
    else if (!entry->settableFrom.testFlag(source))
        outcome = SetOutcome::NotSettableFromSource;
    else if (!convertAndAssign(settings, *entry, value))
        outcome = SetOutcome::WrongType;
    if (outcome != SetOutcome::Applied)
        report(function, name, outcomeText(outcome));
    return outcome;
}

// Which kinds of setting a type tag of the online values can carry.
bool typeSuitsKind(const QString &type, SettingKind kind)
{
    if (type == QLatin1String("bool"))
        return kind == SettingKind::Flag;
    // A whole number also fits a setting held as a double.
    if (type == QLatin1String("int"))
        return kind == SettingKind::WholeNumber || kind == SettingKind::Number;
    // The readers of these kinds accept text; a colour or a list arrives as one text with commas.
    if (type == QLatin1String("string"))
        return kind == SettingKind::Text || kind == SettingKind::Secret || kind == SettingKind::ImagePath
            || kind == SettingKind::Colour || kind == SettingKind::TextList;
    // Tags are compared exactly, so "Bool" or an unknown tag suits no kind.
    return false;
}

std::vector<SettingEntry> allRows()
{
    std::vector<SettingEntry> rows;
    // The order of the groups is the order of entries(), and so of the lines in describeSettings()
    // and of the search by column.
    for (auto group : {SettingRows::identityRows, SettingRows::signInRows, SettingRows::catalogueRows,
                       SettingRows::orderingRows, SettingRows::appearanceRows}) {
        std::vector<SettingEntry> groupRows = group();
        rows.insert(rows.end(), groupRows.begin(), groupRows.end());
    }
    return rows;
}

QString formatNumber(double number)
{
    // At most 14 significant digits, without trailing zeros: 17 / 255 prints as 0.066666666666667.
    return QString::number(number, 'g', 14);
}

} // namespace

const std::vector<SettingEntry> &entries()
{
    // The vector must stay unchanged once built, because find() keeps pointers to its elements.
    static const std::vector<SettingEntry> rows = allRows();
    return rows;
}

const SettingEntry *find(const QString &name)
{
    static const QHash<QString, const SettingEntry *> byName = [] {
        QHash<QString, const SettingEntry *> index;
        // insert() replaces an earlier entry, so with a repeated name the later row is the one
        // found.
        for (const SettingEntry &entry : entries())
            index.insert(entry.name, &entry);
        return index;
    }();
    return byName.value(name, nullptr);
}

const SettingEntry *findByConfigurationColumn(const QString &column)
{
    // An empty column name would otherwise match the first row whose own column is empty.
    if (column.isEmpty())
        return nullptr;
    for (const SettingEntry &entry : entries()) {
        if (entry.configurationColumn.compare(column, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

SetOutcome setByName(EditionSettings &settings, const QString &name, const QVariant &value, SettingSource source)
{
    return checkedSet(settings, name, value, source, QStringLiteral("setByName"));
}

SetOutcome setByTypedText(EditionSettings &settings, const QString &name, const QString &value, const QString &type,
                          SettingSource source)
{
    const QString function = QStringLiteral("setByTypedText");
    const SettingEntry *entry = find(name);
    // The tag is judged only for a known name that this source may set. In the other cases
    // checkedSet() below reports the unknown name or the barred source, which is the more useful
    // reason.
    if (entry && entry->settableFrom.testFlag(source) && !typeSuitsKind(type, entry->kind)) {
        report(function, name, outcomeText(SetOutcome::WrongType));
        return SetOutcome::WrongType;
    }
    // The value goes on as text, and the row's kind, not the tag, decides how it is read.
    return checkedSet(settings, name, QVariant(value), source, function);
}

QStringList applyDeploymentValues(EditionSettings &settings, const QJsonObject &values)
{
    QStringList notApplied;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A refused value does not stop the loop: the other values are still applied, and the
        // returned names tell the caller which were not.
        if (setByName(settings, it.key(), it.value().toVariant(), SettingSource::Deployment) != SetOutcome::Applied)
            notApplied.append(it.key());
    }
    return notApplied;
}

QVariant value(const EditionSettings &settings, const QString &name)
{
    const SettingEntry *entry = find(name);
    // An unknown name and a secret both give an invalid QVariant, so a caller cannot tell them
    // apart from the result alone.
    if (!entry || entry->isSecret())
        return {};
    return std::visit(
        [&settings](auto member) -> QVariant {
            const auto &field = settings.*member;
            using T = std::decay_t<decltype(field)>;
            // The colour leaves as a list of three numbers, a form that readColour() takes back.
            if constexpr (std::is_same_v<T, Colour>)
                return QVariantList{field.red, field.green, field.blue};
            else if constexpr (std::is_same_v<T, SecretText>)
                return {};
            else
                return QVariant::fromValue(field);
        },
        entry->field);
}

// std::visit compiles the lambda for each member type, so the choice has to be made with if
// constexpr. The last branch serves the text list; a new member type without join() needs a branch
// of its own.
QString printableValue(const EditionSettings &settings, const SettingEntry &entry)
{
    return std::visit(
        [&settings](auto member) -> QString {
            const auto &field = settings.*member;
            using T = std::decay_t<decltype(field)>;
            // An empty secret prints as nothing, so a dump shows whether one is set but not what
            // it is.
            if constexpr (std::is_same_v<T, SecretText>)
                return field.isEmpty() ? QString() : SecretText::mask();
            else if constexpr (std::is_same_v<T, QString>)
                return field;
            else if constexpr (std::is_same_v<T, bool>)
                return field ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<T, int>)
                return QString::number(field);
            else if constexpr (std::is_same_v<T, double>)
                return formatNumber(field);
            else if constexpr (std::is_same_v<T, Colour>)
                return QStringList{formatNumber(field.red), formatNumber(field.green), formatNumber(field.blue)}.join(
                    QLatin1String(", "));
            else
                return field.join(QLatin1Char(','));
        },
        entry.field);
}

} // namespace SettingsRegistry

QString describeSettings(const EditionSettings &settings)
{
    QString text;
    for (const SettingEntry &entry : SettingsRegistry::entries())
        text +=
            entry.name + QLatin1String(" = ") + SettingsRegistry::printableValue(settings, entry) + QLatin1Char('\n');
    return text;
}

QDebug operator<<(QDebug debug, const EditionSettings &settings)
{
    const QDebugStateSaver saver(debug);
    // noquote() keeps the line feeds of the description; in a quoted string QDebug would print
    // them as escapes on one line.
    debug.noquote().nospace() << "EditionSettings(\n" << describeSettings(settings) << ')';
    return debug;
}
