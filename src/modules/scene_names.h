#pragma once

#include <QString>
#include <QStringList>

// The names of every scene and overlay of the app. The names are the contract between the
// scenes (each registers itself under its name) and whoever opens them, which reaches them
// only through the scene manager; no other file spells a scene's name.
namespace SceneNames {

// Scenes.
inline const QString identify = QStringLiteral("identify"); // splash
inline const QString menu = QStringLiteral("menu");         // home
inline const QString catalogo = QStringLiteral("catalogo");
inline const QString fichaProducto = QStringLiteral("fichaproducto"); // product sheet
inline const QString finPedido = QStringLiteral("finpedido");         // cart
inline const QString pagoWeb = QStringLiteral("pagoWeb");             // card payment page
inline const QString docsComerciales = QStringLiteral("docscomerciales");
inline const QString docsHistory = QStringLiteral("docshistory");
inline const QString cobros = QStringLiteral("cobros"); // pending receipts
inline const QString cuponList = QStringLiteral("cuponList");
inline const QString cuponInfo = QStringLiteral("cuponInfo");
inline const QString cuponSelector = QStringLiteral("cuponSelector");
inline const QString promoSelector = QStringLiteral("promoSelector");
inline const QString fichaUsuario = QStringLiteral("fichausuario"); // customer data sheet
inline const QString about = QStringLiteral("about");
inline const QString about2 = QStringLiteral("about2");
inline const QString contacto = QStringLiteral("contacto");
inline const QString consultas = QStringLiteral("consultas");

// Overlays.
inline const QString popup = QStringLiteral("popup");         // selection overlay
inline const QString popupText = QStringLiteral("popupText"); // text entry overlay
inline const QString languageSelector = QStringLiteral("lang.lang_selector");
inline const QString validateUser = QStringLiteral("validateuser"); // sign-in and registration
inline const QString popVenta = QStringLiteral("popVenta");         // sale popup
inline const QString entrega = QStringLiteral("entrega");           // delivery overlay
inline const QString searchMenu = QStringLiteral("searchmenu");     // search and filter panel
inline const QString searchMenu2 = QStringLiteral("searchmenu2");   // search bar
inline const QString settings = QStringLiteral("settings");         // the home's side menu
inline const QString pregunta = QStringLiteral("pregunta");         // question form
inline const QString imgView = QStringLiteral("imgView");           // image viewer

// Every name above, scenes first.
inline const QStringList all{
    identify,   menu,        catalogo,  fichaProducto, finPedido,        pagoWeb,      docsComerciales, docsHistory,
    cobros,     cuponList,   cuponInfo, cuponSelector, promoSelector,    fichaUsuario, about,           about2,
    contacto,   consultas,   popup,     popupText,     languageSelector, validateUser, popVenta,        entrega,
    searchMenu, searchMenu2, settings,  pregunta,      imgView};

} // namespace SceneNames
