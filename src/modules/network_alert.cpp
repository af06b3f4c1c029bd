/*
 * Shows a one-button alert whose answer, whatever button index it carries, ends the app through
 * AppControl.
 */
#include "modules/network_alert.h"

#include "engine/core/engine.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/app_control.h"

bool showAlertNetworkExitApplication(AppControl &app)
{
    const Alert alert{Lang::text(QStringLiteral("error_network")),
                      Lang::text(QStringLiteral("error_network_required")),
                      {Lang::text(QStringLiteral("action_accept"))}};
    // The callback holds `app` by reference, so `app` must outlive the open alert.
    app.engine().alerts().show(alert, [&app](int) { app.exit(); });
    return false;
}
