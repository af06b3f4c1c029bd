#pragma once

#include "app/edition_settings.h"

#include <QStringList>

// The deployment values of one run (FTP account, web addresses, keys): a JSON object of
// setting names (SettingsRegistry::applyDeploymentValues) in the file that the environment
// variable PELLAMO_DEPLOYMENT names. No secret is compiled in, so a run without the file has
// the edition's defaults, which reach no server.
//
//     const Deployment::Reading deployment = Deployment::read();
//     for (const QString &problem : deployment.problems) qWarning(...);
//     Application app(Engine::forApp(window), deployment.edition);
//     deployment.configured() ? app.start() : print(app.reportNoBackOffice());
namespace Deployment {

inline constexpr char environmentVariable[] = "PELLAMO_DEPLOYMENT";

struct Reading
{
    EditionSettings edition;
    // What kept part or all of the file from applying: unreadable, not a JSON object, names
    // that were not applied. The texts name the file and the settings, never a value.
    QStringList problems;

    // Whether the run has a back office to reach: false without the file, with one that is
    // missing or invalid, or with one that names no FTP host.
    bool configured() const { return !edition.ftpHost.isEmpty(); }
};

Reading read();

} // namespace Deployment
