/*
 * Ties order sending to the running application: it supplies what a sending needs, then turns the
 * outcome, or a refusal beforehand, into an alert. Nothing is kept here between calls; the state
 * used belongs to the application. Only a sent order goes on to change the scene and read lists
 * again.
 */
#include "screens/cart/order_sending_screen.h"

#include "data/readers_articles.h"
#include "data/readers_documents.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "startup/application.h"
#include "ui/activity_indicator.h"

namespace OrderSendingScreen {

OrderSendingContext context(Application &app, ActivityIndicator &indicator)
{
    // The two lambdas hold references, so the application and the indicator must outlive this
    // context and its copies.
    return {app.sales(),
            app.engine(),
            app.startup().hooks.ftpOptions,
            &app.couponUsage(),
            [&indicator] { indicator.setBusyIndicator(false); },
            [&app] {
                // A failed upload is kept for the next round.
                static_cast<void>(app.sendStatistics());
            }};
}

void present(Application &app, OrderSending::Outcome outcome)
{
    const bool sent = outcome == OrderSending::Outcome::Sent;
    // Whoever shows by now: the alert's answer is only its dismissal.
    app.engine().alerts().show(
        {app.state().settings.nomEmpresa,
         Lang::text(sent ? QStringLiteral("confirmation_order_send") : QStringLiteral("error_send_order")),
         {Lang::text(QStringLiteral("action_accept"))}},
        [](int) {});
    // After a failure the user stays on the scene that is showing, and no list is read again.
    if (!sent)
        return;
    app.engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, 250, {}});
    readHistory(app.state(), app.data());
    readHabitualArticles(app.state(), app.data());
    if (app.state().hooks.postSaveDoc)
        app.state().hooks.postSaveDoc();
}

void presentRefusal(Application &app, Refusal refusal)
{
    // Any refusal other than NoNetwork gets the login texts, so a new Refusal value would need its
    // own case here.
    const bool network = refusal == Refusal::NoNetwork;
    app.engine().alerts().show(
        {Lang::text(network ? QStringLiteral("alert_tittle_send_order") : QStringLiteral("alert_title_login")),
         Lang::text(network ? QStringLiteral("error_network_required") : QStringLiteral("error_login")),
         {Lang::text(QStringLiteral("action_accept"))}},
        [](int) {});
}

} // namespace OrderSendingScreen
