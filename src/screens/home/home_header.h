#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>

// The home's header: which area buttons show, where they go and their pictures. The buttons
// stand in a row from the left in a fixed order, each only when its area is open to the
// edition and the customer; the cart follows the last of them and the user button sits at the
// right end.
namespace HomeHeader {

inline const QString config = QStringLiteral("config"); // search
inline const QString habituales = QStringLiteral("habituales");
inline const QString favorito = QStringLiteral("favorito");
inline const QString cupones = QStringLiteral("cupones");
inline const QString promociones = QStringLiteral("promociones");
inline const QString doccom = QStringLiteral("doccom"); // commercial documents
inline const QString carro = QStringLiteral("carro");   // cart
inline const QString globoCarro = QStringLiteral("globoCarro");
inline const QString user = QStringLiteral("user");

inline constexpr double margin = 24;
inline constexpr double badgeSize = 15;

struct Layout
{
    QList<std::pair<QString, QRectF>> buttons; // the area buttons, in order
    QRectF cart;
    QRectF user;
    QRectF badge; // at the cart's upper right corner
};

// The area buttons shown now, in order (the cart and the user button always show).
QStringList buttonIds(const AppState &app, const DataState &data);

// Squares of side buttonSize centred on the bar, two button widths apart from the margin.
// Where that row would run into the user button (a phone shows up to seven buttons) the steps
// shrink so every button fits between the margin and the user button.
Layout layOut(const QStringList &ids, const QRectF &safeArea, double barHeight, double buttonSize);

// The picture of a button, as a resource name ("images/...").
QString icon(const AppState &app, const QString &id);

// Whether the cart's badge shows: a customer is signed in and the cart has lines.
bool showsBadge(const AppState &app, const DataState &data);

} // namespace HomeHeader
