/*
 * Works out the home's header without drawing it: which area buttons the settings, the customer
 * and the data call for, the rectangles they take and the picture of each id. Nothing is kept
 * between calls. The ids from buttonIds go into layOut, whose rectangles the scene then draws, and
 * the same ids pick the pictures through icon.
 */
#include "screens/home/home_header.h"

#include "data/customer_switches.h"

#include <algorithm>

namespace HomeHeader {

QStringList buttonIds(const AppState &app, const DataState &data)
{
    const EditionSettings &settings = app.settings;
    const bool signedIn = !app.user.isEmpty();
    QStringList ids;
    // Only the setting together with an inactive habitual filter hides the search button. The
    // order of these appends is the order on screen.
    if (!settings.ocultarAccesoCatalogoEntero || app.habitualFilter)
        ids.append(config);
    ids.append(habituales);
    if (settings.showFavoritos)
        ids.append(favorito);
    if (shouldShowCoupons(app, data, CouponPlace::List))
        ids.append(cupones);
    if (signedIn && !data.promotionHeaders.isEmpty())
        ids.append(promociones);
    if (app.hasCommercialDocuments)
        ids.append(doccom);
    return ids;
}

Layout layOut(const QStringList &ids, const QRectF &safeArea, double barHeight, double buttonSize)
{
    Layout layout;
    const double top = safeArea.top() + (barHeight - buttonSize) / 2;
    const double first = safeArea.left() + margin;
    layout.user = QRectF(safeArea.right() - margin - buttonSize, top, buttonSize, buttonSize);
    // The cart is the last of the row: it keeps half a button clear of the user button.
    const double lastLeft = layout.user.left() - buttonSize * 1.5;
    const qsizetype steps = ids.size();
    double step = 2 * buttonSize;
    // With a safe area 400 wide from 0 and buttons of 40, first is 24 and lastLeft is 276. Five
    // buttons at step 80 would put the cart at 424, so the step becomes 252 / 5 = 50.4 and the
    // cart lands at 276.
    if (steps > 0 && first + steps * step > lastLeft)
        step = std::max((lastLeft - first) / double(steps), buttonSize);
    for (qsizetype index = 0; index < ids.size(); ++index)
        layout.buttons.append({ids[index], QRectF(first + index * step, top, buttonSize, buttonSize)});
    // The cart takes the step after the last id, or the first place when there are no ids.
    layout.cart = QRectF(first + steps * step, top, buttonSize, buttonSize);
    const double badgeTop = std::max(safeArea.top(), layout.cart.top() - badgeSize / 3);
    layout.badge = QRectF(layout.cart.right() - badgeSize / 2, badgeTop, badgeSize, badgeSize);
    return layout;
}

QString icon(const AppState &app, const QString &id)
{
    const EditionSettings &settings = app.settings;
    if (id == config)
        return settings.icConfig;
    if (id == habituales)
        return settings.icHabituales;
    if (id == favorito)
        return settings.icFavoritos;
    if (id == cupones)
        return settings.icCupones;
    if (id == promociones)
        return settings.icPromos;
    if (id == doccom)
        return QStringLiteral("images/Download-64.png");
    if (id == carro)
        return settings.icCarro;
    if (id == user)
        return QStringLiteral("images/gender_neutral_user-64.png");
    // An id without a branch above ends here, and so does globoCarro: this is the badge's picture.
    return QStringLiteral("images/orange spot.png");
}

bool showsBadge(const AppState &app, const DataState &data)
{
    return !app.user.isEmpty() && !data.cartLines.isEmpty();
}

} // namespace HomeHeader
