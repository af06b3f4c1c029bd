#pragma once

#include <QString>
#include <QStringList>

// The names of every scene and overlay of the app. The names are the contract between the
// scenes (each registers itself under its name) and whoever opens them, which reaches them
// only through the scene manager; no other file spells a scene's name.
namespace SceneNames {

// Scenes.
inline const QString splash = QStringLiteral("identify");
inline const QString home = QStringLiteral("menu");
inline const QString catalogue = QStringLiteral("catalogo");
inline const QString productSheet = QStringLiteral("fichaproducto");
inline const QString cart = QStringLiteral("finpedido");
inline const QString paymentPage = QStringLiteral("pagoWeb");
inline const QString commercialDocuments = QStringLiteral("docscomerciales");
inline const QString documentHistory = QStringLiteral("docshistory");
inline const QString receipts = QStringLiteral("cobros");
inline const QString couponList = QStringLiteral("cuponList");
inline const QString couponInfo = QStringLiteral("cuponInfo");
inline const QString couponSelector = QStringLiteral("cuponSelector");
inline const QString promotionSelector = QStringLiteral("promoSelector");
inline const QString customerData = QStringLiteral("fichausuario");
inline const QString about = QStringLiteral("about");
inline const QString aboutPanes = QStringLiteral("about2"); // the second information scene
inline const QString contact = QStringLiteral("contacto");
inline const QString queries = QStringLiteral("consultas");

// Overlays.
inline const QString selection = QStringLiteral("popup");
inline const QString textEntry = QStringLiteral("popupText");
inline const QString languageSelector = QStringLiteral("lang.lang_selector");
inline const QString signIn = QStringLiteral("validateuser"); // and registration
inline const QString salePopup = QStringLiteral("popVenta");
inline const QString delivery = QStringLiteral("entrega");
inline const QString searchPanel = QStringLiteral("searchmenu"); // search and filters
inline const QString searchBar = QStringLiteral("searchmenu2");
inline const QString sideMenu = QStringLiteral("settings"); // the home's side menu
inline const QString questionForm = QStringLiteral("pregunta");
inline const QString imageViewer = QStringLiteral("imgView");

// Every name above, scenes first.
inline const QStringList all{
    splash,          home,       catalogue,  productSheet, cart,           paymentPage,       commercialDocuments,
    documentHistory, receipts,   couponList, couponInfo,   couponSelector, promotionSelector, customerData,
    about,           aboutPanes, contact,    queries,      selection,      textEntry,         languageSelector,
    signIn,          salePopup,  delivery,   searchPanel,  searchBar,      sideMenu,          questionForm,
    imageViewer};

} // namespace SceneNames
