#pragma once

#include <QString>
#include <QVariantMap>

// AboutParams: how the information scene `about2` is opened (from the home's settings answer,
// the home's policies question and the registration form's link to the terms). `tipo` is
// always "about"; the scene does not read it, so any opener may also open the scene without
// parameters.
struct AboutParams
{
    QString tipo = QStringLiteral("about");

    QVariantMap toParams() const;
    static AboutParams fromParams(const QVariantMap &params);
    friend bool operator==(const AboutParams &, const AboutParams &) = default;
};
