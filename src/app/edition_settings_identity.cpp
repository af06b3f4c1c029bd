#include "app/settings_registry_rows.h"

namespace SettingRows {

std::vector<SettingEntry> identityRows()
{
    return {
        text("Appversion", &S::appversion),
        text("codic_Client", &S::codicClient),
        text("nomEmpresa", &S::nomEmpresa),
        text("URL", &S::url, kDeploymentOnly),
        text("FtpFolder", &S::ftpFolder, kDeploymentOnly),
        text("FtpHost", &S::ftpHost, kDeploymentOnly),
        text("FtpUser", &S::ftpUser, kDeploymentOnly),
        secret("FtpPass", &S::ftpPass),
        whole("FtpPort", &S::ftpPort, kDeploymentOnly),
        flag("FtpSSL", &S::ftpSsl, kDeploymentOnly),
        flag("DataSSL", &S::dataSsl, kDeploymentOnly),
        text("HostNdController", &S::hostNdController, kDeploymentOnly),
        secret("XTenantGuid", &S::xTenantGuid),
        text("CompanyId", &S::companyId, kDeploymentOnly),
        secret("PackageKey", &S::packageKey),
        text("MakerWebHost", &S::makerWebHost, kDeploymentOnly),
        text("ReachabilityProbeUrl", &S::reachabilityProbeUrl, kDeploymentOnly),
        text("dateinit", &S::dateinit),
        whole("numDispositivo", &S::numDispositivo),
        secret("token", &S::token),
        list("SupportedClientLanguages", &S::supportedClientLanguages),
    };
}

} // namespace SettingRows
