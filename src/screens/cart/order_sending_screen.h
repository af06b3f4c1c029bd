#pragma once

#include "sync/order_sending.h"

class ActivityIndicator;
class Application;

// The screens' side of sending an order, for the cart and the payment page: the one sending
// context they build, and what the user sees of the outcome. Both work on the application
// alone, so a sending started by a screen that leaves meanwhile still goes out once and its
// outcome is still told.
namespace OrderSendingScreen {

// The application's sending context; `indicator` (the starting screen's busy indicator) goes
// off once the sending has ended.
OrderSendingContext context(Application &app, ActivityIndicator &indicator);

// The alert of the outcome: the company's name over confirmation_order_send or
// error_send_order. After a sent order the home comes in (slide right, 250 ms) with the
// history and the habitual products read again, then the edition's postSaveDoc runs.
void present(Application &app, OrderSending::Outcome outcome);

// Why the credentials check sent nothing: alert_tittle_send_order / error_network_required
// without a network or server, alert_title_login / error_login for credentials that no longer
// match.
enum class Refusal { NoNetwork, LoginFailed };
void presentRefusal(Application &app, Refusal refusal);

} // namespace OrderSendingScreen
