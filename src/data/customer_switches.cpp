/*
 * Derives coupon visibility, the agreed-prices rules and the highlights switch from the signed-in
 * user, the customer record, the configuration row and the database. The two agreed-prices
 * functions overwrite the edition settings in place and keep the former values in
 * app.savedEditionValues, so they can be run again after each change of customer. They need the
 * customer record read beforehand, because one that is not loaded counts as having no agreed
 * prices.
 */
#include "data/customer_switches.h"

#include "data/bound_query.h"
#include "data/shared_connection.h"

bool shouldShowCoupons(const AppState &app, const DataState &data, CouponPlace place)
{
    return shouldShowCoupons(app.user, app.settings.showCupones, data.configuration, place);
}

bool shouldShowCoupons(const QString &user, bool showCupones, const RowRecord &configuration, CouponPlace place)
{
    // The user test comes first, so a configured "cart" still gives "invisible" when nobody is
    // signed in. The modes are compared by exact case: "List" is true for Anywhere but false for
    // List and Cart.
    QString mode = configuration.text(QStringLiteral("VisualizacionCupon"));
    if (user.isEmpty())
        mode = QStringLiteral("invisible");
    else if (mode.isEmpty())
        mode = showCupones ? QStringLiteral("list") : QStringLiteral("invisible");

    switch (place) {
    case CouponPlace::Anywhere:
        return mode != QLatin1String("invisible");
    case CouponPlace::List:
        return mode == QLatin1String("list") || mode == QLatin1String("list_and_cart");
    case CouponPlace::Cart:
        return mode == QLatin1String("cart") || mode == QLatin1String("list_and_cart");
    }
    return false;
}

bool customerHasAgreedPrices(const AppState &app, const DataState &data)
{
    // The user test matters after sign-out, when data.customer still holds the last customer's
    // row.
    return !app.user.isEmpty() && data.customer.loaded && data.customer.row.flag(QStringLiteral("Concertados"));
}

void applyAgreedProductsCatalogue(AppState &app, const DataState &data)
{
    EditionSettings &settings = app.settings;
    if (!settings.catalogoHabitualesSiConcertados)
        return;
    SavedEditionValues &saved = app.savedEditionValues;
    if (customerHasAgreedPrices(app, data)) {
        // The copies exist when the edition itself switched the rule on; when the configuration
        // table or the server switched it on later, keep the values in force now, or lifting
        // the rule at sign-out would leave the next customer restricted.
        saved.ocultarAccesoCatalogoEntero =
            saved.ocultarAccesoCatalogoEntero.value_or(settings.ocultarAccesoCatalogoEntero);
        saved.filtrarSiemprePorHabituales =
            saved.filtrarSiemprePorHabituales.value_or(settings.filtrarSiemprePorHabituales);
        settings.ocultarAccesoCatalogoEntero = true;
        settings.filtrarSiemprePorHabituales = true;
        return;
    }
    // With nothing saved, value_or() gives back the current setting and changes nothing. The saved
    // values stay in place, ready for the next customer.
    settings.ocultarAccesoCatalogoEntero =
        saved.ocultarAccesoCatalogoEntero.value_or(settings.ocultarAccesoCatalogoEntero);
    settings.filtrarSiemprePorHabituales =
        saved.filtrarSiemprePorHabituales.value_or(settings.filtrarSiemprePorHabituales);
}

void applyAgreedProductsColour(AppState &app, const DataState &data)
{
    EditionSettings &settings = app.settings;
    if (!settings.colorHabitualesSiConcertados)
        return;
    std::optional<Colour> &saved = app.savedEditionValues.colorHabituales;
    if (customerHasAgreedPrices(app, data)) {
        // Must run before black is set; on a repeated call the value already saved wins, so black
        // is never stored over it.
        saved = saved.value_or(settings.colorHabituales); // as for the catalogue rule
        settings.colorHabituales = Colour::fromRgb255(0, 0, 0);
    } else {
        settings.colorHabituales = saved.value_or(settings.colorHabituales);
    }
}

void updateExistHighlights(AppState &app, DataState &data)
{
    // Without a connection the table is not queried and the switch becomes false.
    app.existHighlights = checkDbConn(app, data, QStringLiteral("updateExistHighlights"))
        && BoundQuery::tableHasRows(data.dbConn, QStringLiteral("HIGHLIGHTS"), QStringLiteral("updateExistHighlights"));
}
