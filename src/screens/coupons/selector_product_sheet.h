#pragma once

#include <QString>
#include <QVariantMap>

class Application;
class Engine;
class ScreenCallbacks;

// The product sheet opened from a selector's row picture: view-only (any selection step), no
// promotion badge, and the cart line of the article to work on. `extra` is what the selector
// adds of its own (the coupon, or the promotion and line).
namespace SelectorProductSheet {

// False, with the status alert, while the customer has pending receipts: nothing opens.
bool open(Engine &engine, const ScreenCallbacks &callbacks, Application &app, const QString &article, int step,
          const QVariantMap &extra);

} // namespace SelectorProductSheet
