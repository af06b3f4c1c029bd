#pragma once

#include "app/setting_values.h"

#include <QString>

// The edition's look (colours, logo and splash, icons, coupon list images) and the switches
// of whole features and menu entries.
struct AppearanceSettings
{
    Colour colorBarra = Colour::fromRgb255(17, 81, 152);
    Colour colorSelection = Colour::fromRgb255(255, 255, 255);
    Colour colorAuxiliar1 = Colour::fromRgb255(211, 84, 0);
    Colour colorSplashBackground = Colour::fromRgb255(255, 255, 255);
    Colour colorBajoPedido = Colour::fromRgb255(255, 255, 255);
    Colour colorHabituales = Colour::fromRgb255(237, 145, 33);
    Colour colorAddCodigoCupon = Colour::fromRgb255(255, 255, 255);
    Colour colorTxtVersion = Colour::fromRgb255(128, 128, 128);
    int alphaTxtVersion = 100; // percent

    // Logo and splash: "" shows the company name; SplashAlign "FILL", "CONTAIN", "COVER",
    // "CENTER", "BOTTOM" or anything else (centred at 30 % of the height).
    QString logoEmpresa = QStringLiteral("images/logo.png");
    QString splashAlign;
    QString imgBack = QStringLiteral("images/left_arrow-64-ios.png");

    // Icons, relative to the resource directory.
    QString icConfig = QStringLiteral("images/search-64.png");
    QString icHabituales = QStringLiteral("images/Product-64.png");
    QString icFavoritos = QStringLiteral("images/hearts-64.png");
    QString icPromos = QStringLiteral("images/promos.png");
    QString icCupones = QStringLiteral("images/local_offer_black_64.png");
    QString icCarro = QStringLiteral("images/bag-64.png");
    QString icFavoritoUnchecked = QStringLiteral("images/Hearts-96_1.png");
    QString icFavoritoChecked = QStringLiteral("images/Hearts-96.png");
    QString icCheckOK = QStringLiteral("images/check_done_black_96.png");
    QString icCheckNOK = QStringLiteral("images/check_cancel_black_96.png");
    QString icInfo = QStringLiteral("images/info_black_96.png");
    QString icTerms = QStringLiteral("images/privacy_tip_96.png");
    QString icUpdateHistory = QStringLiteral("images/update_black_96.png");
    QString icSettings = QStringLiteral("images/settings_black_96.png");
    QString icLocation = QStringLiteral("images/location_on_black_96.png");
    QString icOpenSource = QStringLiteral("images/OpenSource_96.png");
    QString icExpandRow = QStringLiteral("images/add_circle_96.png");
    QString icCheckOKLightBlack = QStringLiteral("images/check_black_96.png");
    QString icPasswordVisibilityOn = QStringLiteral("images/eye.png");
    QString icPasswordVisibilityOff = QStringLiteral("images/eye_off.png");

    // Coupon list images.
    QString typeAddCodigoCupon;                              // "" plain, "MARCO" framed
    QString valignAddCodigoCupon = QStringLiteral("BOTTOM"); // or "TOP"
    QString imgAddCodigoCupon = QStringLiteral("images/cupones/addCodigoCupon.png");
    QString imgAddCodigoCuponMarco = QStringLiteral("images/cupones/addCodigoCuponMarco.png");
    QString imgTituloCuponList = QStringLiteral("images/cupones/tituloCuponList.png");

    // Feature switches and menu entries.
    bool showFavoritos = true;
    bool showHistorico = true;
    bool separarHistorico = false;
    bool showCopyLastDoc = false;
    bool showPagos = false;
    bool showContacto = false;
    bool showConsultas = false; // no edition sets it; only the online values can
    int msHighlights = 4000;
    bool ocultarBannersVacios = false;
};
