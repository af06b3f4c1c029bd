/*
 * Fetches a user's settings from the query server and writes them into the running state's
 * settings. updateMyAppDataByUser() sends the query, and its reply goes line by line through
 * applyLines(), which has parseItem() take each item apart and the settings registry decide
 * whether it is applied.
 */
#include "data/remote_query/remote_settings.h"

#include "app/app_state.h"
#include "app/settings_registry.h"
#include "app/text_split.h"
#include "data/remote_query/online_query.h"

namespace RemoteSettings {

std::optional<SettingItem> parseItem(const QString &item)
{
    const QStringList pieces = TextSplit::splitPieces(item, QStringLiteral("#"));
    if (pieces.isEmpty())
        return std::nullopt;
    QStringList values{pieces.first()};
    for (qsizetype index = 1; index < pieces.size(); ++index) {
        // For "msHighlights#6000~int" the name is joined by "6000" and "int", making three. With
        // "name#a~b~c" the count jumps from one to four, so the test for exactly three never
        // holds.
        values += TextSplit::splitPieces(pieces.at(index), QStringLiteral("~"));
        if (values.size() == 3)
            return SettingItem{values.at(0), values.at(1), values.at(2)};
    }
    return std::nullopt;
}

QStringList applyLines(EditionSettings &settings, const QStringList &lines)
{
    QStringList applied;
    for (const QString &line : lines) {
        for (const QString &text : TextSplit::splitPieces(line, QStringLiteral(";"))) {
            const std::optional<SettingItem> item = parseItem(text);
            // An item that cannot be parsed or is turned down is passed over, and the ones after
            // it are still tried.
            if (item
                && SettingsRegistry::setByTypedText(settings, item->name, item->value, item->type,
                                                    SettingSource::OnlineUser)
                    == SetOutcome::Applied)
                applied.append(item->name);
        }
    }
    return applied;
}

void updateMyAppDataByUser(AppState &state, QObject *context, const QString &userCode)
{
    getDataByQuery(state, context, QStringLiteral("PELLAMO_MYAPP"), {userCode},
                   [&state](const QStringList &lines) { applyLines(state.settings, lines); });
}

} // namespace RemoteSettings
