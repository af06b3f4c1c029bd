#pragma once

#include <QString>
#include <QVariantMap>

// AboutParams: what the information page `about2` is opened with; `tipo` names the page
// ("about": the terms and privacy page the registration form links to).
struct AboutParams
{
    QString tipo;

    QVariantMap toParams() const;
    static AboutParams fromParams(const QVariantMap &params);
    friend bool operator==(const AboutParams &, const AboutParams &) = default;
};
