#include "data/customer_switches.h"

#include "data/bound_query.h"
#include "data/shared_connection.h"

bool shouldShowCoupons(const AppState &app, const DataState &data, CouponPlace place)
{
    QString mode = data.configuration.text(QStringLiteral("VisualizacionCupon"));
    if (app.usuario.isEmpty())
        mode = QStringLiteral("invisible");
    else if (mode.isEmpty())
        mode = app.settings.showCupones ? QStringLiteral("list") : QStringLiteral("invisible");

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
    return !app.usuario.isEmpty() && data.dbCliente.loaded
           && data.dbCliente.row.flag(QStringLiteral("Concertados"));
}

void updateCatalogoHabitualesSiConcertados(AppState &app, const DataState &data)
{
    EditionSettings &settings = app.settings;
    if (!settings.catalogoHabitualesSiConcertados)
        return;
    if (customerHasAgreedPrices(app, data)) {
        settings.ocultarAccesoCatalogoEntero = true;
        settings.filtrarSiemprePorHabituales = true;
        return;
    }
    const SavedEditionValues &saved = app.savedEditionValues;
    settings.ocultarAccesoCatalogoEntero = saved.ocultarAccesoCatalogoEntero.value_or(settings.ocultarAccesoCatalogoEntero);
    settings.filtrarSiemprePorHabituales = saved.filtrarSiemprePorHabituales.value_or(settings.filtrarSiemprePorHabituales);
}

void updateColorHabitualesSiConcertados(AppState &app, const DataState &data)
{
    EditionSettings &settings = app.settings;
    if (!settings.colorHabitualesSiConcertados)
        return;
    if (customerHasAgreedPrices(app, data))
        settings.colorHabituales = Colour::fromRgb255(0, 0, 0);
    else
        settings.colorHabituales = app.savedEditionValues.colorHabituales.value_or(settings.colorHabituales);
}

void updateExistHighlights(AppState &app, DataState &data)
{
    app.existHighlights = checkDbConn(app, data, QStringLiteral("updateExistHighlights"))
                          && BoundQuery::tableHasRows(data.dbConn, QStringLiteral("HIGHLIGHTS"),
                                                      QStringLiteral("updateExistHighlights"));
}
