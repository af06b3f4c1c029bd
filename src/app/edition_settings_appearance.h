#pragma once

#include "app/setting_values.h"

#include <QString>

// The edition's look (colours, logo and splash, icons, coupon list images) and the switches
// of whole features and menu entries.
struct AppearanceSettings
{
    Colour colorBarra = Colour::fromRgb255(17, 81, 152);              // bars, header strips and main buttons
    Colour colorSelection = Colour::fromRgb255(255, 255, 255);        // pressed rows, the sheet's stock button
    Colour colorAuxiliar1 = Colour::fromRgb255(211, 84, 0);           // accent: headings, required labels, pickers
    Colour colorSplashBackground = Colour::fromRgb255(255, 255, 255); // behind the splash logo
    Colour colorBajoPedido = Colour::fromRgb255(255, 255, 255);       // the "on demand" stock status
    Colour colorHabituales = Colour::fromRgb255(237, 145, 33);        // habitual products' names in lists
    Colour colorAddCodigoCupon = Colour::fromRgb255(255, 255, 255);   // the coupon list's code entry text
    Colour colorTxtVersion = Colour::fromRgb255(128, 128, 128);       // the version text on the splash
    int alphaTxtVersion = 100;                                        // percent

    // Logo and splash: "" shows the company name; SplashAlign "FILL", "CONTAIN", "COVER",
    // "CENTER", "BOTTOM" or anything else (centred at 30 % of the height).
    QString logoEmpresa = QStringLiteral("images/logo.png");          // the splash logo
    QString splashAlign;                                              // the splash logo's placement
    QString imgBack = QStringLiteral("images/left_arrow-64-ios.png"); // the back button

    // Icons, relative to the resource directory.
    QString icConfig = QStringLiteral("images/search-64.png");                 // the search button
    QString icHabituales = QStringLiteral("images/Product-64.png");            // the habitual products button
    QString icFavoritos = QStringLiteral("images/hearts-64.png");              // the favourites button
    QString icPromos = QStringLiteral("images/promos.png");                    // the promotions button
    QString icCupones = QStringLiteral("images/local_offer_black_64.png");     // the coupons button
    QString icCarro = QStringLiteral("images/bag-64.png");                     // the cart and add-to-cart buttons
    QString icFavoritoUnchecked = QStringLiteral("images/Hearts-96_1.png");    // product sheet: not a favourite
    QString icFavoritoChecked = QStringLiteral("images/Hearts-96.png");        // product sheet: a favourite
    QString icCheckOK = QStringLiteral("images/check_done_black_96.png");      // coupon detail: a condition met
    QString icCheckNOK = QStringLiteral("images/check_cancel_black_96.png");   // coupon detail: a condition not met
    QString icInfo = QStringLiteral("images/info_black_96.png");               // about screen: information
    QString icTerms = QStringLiteral("images/privacy_tip_96.png");             // about screen: terms
    QString icUpdateHistory = QStringLiteral("images/update_black_96.png");    // about screen: data updates
    QString icSettings = QStringLiteral("images/settings_black_96.png");       // about screen: other sections
    QString icLocation = QStringLiteral("images/location_on_black_96.png");    // about screen: location
    QString icOpenSource = QStringLiteral("images/OpenSource_96.png");         // no screen shows it
    QString icExpandRow = QStringLiteral("images/add_circle_96.png");          // an about row's expand mark
    QString icCheckOKLightBlack = QStringLiteral("images/check_black_96.png"); // language selector: the chosen one
    QString icPasswordVisibilityOn = QStringLiteral("images/eye.png");         // sign-in: shows the password
    QString icPasswordVisibilityOff = QStringLiteral("images/eye_off.png");    // sign-in: hides the password

    // Coupon list images.
    QString typeAddCodigoCupon;                                                      // "" plain, "MARCO" framed
    QString valignAddCodigoCupon = QStringLiteral("BOTTOM");                         // or "TOP"
    QString imgAddCodigoCupon = QStringLiteral("images/cupones/addCodigoCupon.png"); // coupon list: the code entry tile
    QString imgAddCodigoCuponMarco = QStringLiteral("images/cupones/addCodigoCuponMarco.png"); // the same tile, framed
    QString imgTituloCuponList = QStringLiteral("images/cupones/tituloCuponList.png"); // coupon list title; "" none

    // Feature switches and menu entries.
    bool showFavoritos = true;         // favourites button and menu entry
    bool showHistorico = true;         // settings menu: document history
    bool separarHistorico = false;     // history split: orders, invoices, notes
    bool showCopyLastDoc = false;      // settings menu: copy the last document
    bool showPagos = false;            // settings menu: pending charges
    bool showContacto = false;         // settings menu: contact, if its page exists
    bool showConsultas = false;        // no edition sets it; only the online values can
    int msHighlights = 4000;           // home carousel's slide interval
    bool ocultarBannersVacios = false; // home hides banners with no products
};
