#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// SettingsResult: what the settings side menu `settings` hands its opener as it closes. `tipo`
// names the row chosen ("exit" signs out, "identify" opens the sign-in, "docshistory" with
// `codi` "P", "F" or "A" opens the history of that kind, "cobros" the receipts, ...) and `codi`
// carries the row's own value where it has one.
struct SettingsResult
{
    QString tipo;
    QString codi;

    QVariantMap toParams() const;
    static SettingsResult fromParams(const QVariantMap &params);
    friend bool operator==(const SettingsResult &, const SettingsResult &) = default;
};

// What the settings side menu calls on its opener as it closes: the row chosen, or none.
class SettingsReceiver
{
public:
    virtual ~SettingsReceiver() = default;
    virtual void resumeSettings(const std::optional<SettingsResult> &result) = 0;
};
