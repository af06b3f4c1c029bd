/*
 * Checks the configured address, probes it once and logs the outcome along with returning it.
 */
#include "app/connectivity.h"

#include "app/edition_settings.h"
#include "app/log.h"
#include "engine/network/reachability.h"

#include <QUrl>

namespace Connectivity {

bool checkInternet(const EditionSettings &settings, int timeoutMs)
{
    const QUrl address(settings.reachabilityProbeUrl);
    // QUrl takes a text such as "example.com/page" as a valid relative address, so the scheme is
    // tested too; without one there is no protocol to ask with.
    if (!address.isValid() || address.scheme().isEmpty()) {
        AppLog::debugPrint(QStringLiteral("connectivity"), QStringLiteral("checkInternet"),
                           QStringLiteral("no usable probe address"));
        return false;
    }
    const bool reachable = Reachability::probe(address, timeoutMs);
    AppLog::debugPrint(QStringLiteral("connectivity"), QStringLiteral("checkInternet"),
                       reachable ? QStringLiteral("online") : QStringLiteral("offline"));
    return reachable;
}

} // namespace Connectivity
