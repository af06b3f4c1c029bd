#pragma once

#include <QString>

// The names of the scenes the shell opens or whose rules it knows. The names are the
// contract between the scenes (each registers itself under its name) and the shell, which
// reaches them only through the scene manager.
namespace SceneNames {

inline const QString identify = QStringLiteral("identify"); // splash
inline const QString menu = QStringLiteral("menu");         // home
inline const QString catalogo = QStringLiteral("catalogo");
inline const QString docsComerciales = QStringLiteral("docscomerciales");
inline const QString docsHistory = QStringLiteral("docshistory");
inline const QString fichaProducto = QStringLiteral("fichaproducto"); // product sheet
inline const QString pagoWeb = QStringLiteral("pagoWeb");             // card payment page
inline const QString cuponList = QStringLiteral("cuponList");
inline const QString cuponInfo = QStringLiteral("cuponInfo");
inline const QString cuponSelector = QStringLiteral("cuponSelector");

} // namespace SceneNames
