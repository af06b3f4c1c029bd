#pragma once

#include "app/app_state.h"
#include "data/readers_home.h"

#include <QList>
#include <QString>

// The rows of the settings side menu, in their order, as the edition, its configuration and
// the sign-in state offer them. Each row shows a text and, when it can be chosen, returns its
// `tipo` (and, for a server query, its code) to the home, which carries the choice out.
namespace SettingsRows {

enum class Look { Plain, Grey, Accent };

struct Row
{
    QString kind; // "about", "ficha", "historico", ..., "redestitulo", "redes"
    QString text; // shown; empty for the social buttons' row
    QString tipo; // returned when chosen; empty for rows that return nothing themselves
    QString codi; // a server query's code
    Look look = Look::Plain;
    QString icon; // a picture at the right end, as a resource name
};

struct SocialButton
{
    QString tipo;  // "facebook", "twitter", ...
    QString image; // resource name
};

struct Facts
{
    QList<HomeReaders::ServerQuery> serverQueries;
    bool contactPageExists = false; // the resource page "images/contacto.html"
};

QList<Row> rows(const AppState &app, const Facts &facts);
// The social links set, in their fixed order.
QList<SocialButton> socialButtons(const AppState &app);

// The bottom button: its label, fixed when the menu opens, and what it returns as it is
// pressed (it follows the sign-in state then).
QString bottomLabel(const AppState &app);
QString bottomButtonKind(const AppState &app);

} // namespace SettingsRows
