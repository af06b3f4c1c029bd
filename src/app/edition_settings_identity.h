#pragma once

#include "app/setting_values.h"

#include <QString>
#include <QStringList>

// Who the edition is and where its servers are. The FTP account, the web addresses and the
// secrets are deployment values: the compiled-in defaults stay empty (no secret lives in the
// source) and the deployment layer supplies them (see applyDeploymentValues()).
struct IdentitySettings
{
    // The app's version: checked against the server's version list, sent to the online query
    // server and written into exported orders and token files.
    QString appversion = QStringLiteral("1.2.21");
    // The edition's six-digit customer code; stored as the preference "app"/"client" and
    // selects the per-edition language overrides (none of which is this edition's).
    QString codicClient = QStringLiteral("000112");
    // The distributor's name: title of most alerts, splash text when there is no logo.
    QString nomEmpresa = QStringLiteral("ONDRELA DISTRIBUCIO HORECA");

    // The edition's folder on the maker's web server, ending in "/".
    QString url;
    // The edition's folder on the FTP server; every remote path starts with it.
    QString ftpFolder = QStringLiteral("Pellamo/");
    QString ftpHost;    // the FTP server; empty: run without a back office
    QString ftpUser;    // the FTP account
    SecretText ftpPass; // its password
    // No edition sets a port; the FTP connection's own default is 21.
    int ftpPort = 21;
    bool ftpSsl = false;  // TLS on the control connection
    bool dataSsl = false; // TLS on the data connections too (with ftpSsl)

    // Base address of the online query server; empty: every online step is skipped.
    QString hostNdController;
    // Tenant and company headers of the maker's web API.
    SecretText xTenantGuid;
    QString companyId = QStringLiteral("1");
    // The key the back office encrypts data packages with (16 letters and digits).
    SecretText packageKey;
    // Host of the maker's web server that holds the default card-payment install.
    QString makerWebHost;
    // The public page the reachability probe asks for.
    QString reachabilityProbeUrl = QStringLiteral("http://example.com/");

    // Publication time (Unix seconds) written into a new local data-update file.
    QString dateinit = QStringLiteral("1405909574");
    // Device number stored in local order headers.
    int numDispositivo = 0;
    // The device's token for the back office's device register; "" or "nil": none.
    SecretText token;
    // The languages the edition offers: its text "" split at ",", so one empty code.
    QStringList supportedClientLanguages = {QString()};
};
