#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QString>

// The favourite mark of one article for the signed-in user (FAVORITOS rows, in any of the
// user's lists). Rows of other users on the device are never read or touched: a favourite is
// one person's choice. Nobody signed in works on the rows without a user.
namespace FavouriteMarks {

bool isFavourite(const AppState &app, DataState &data, const QString &article);

// A plain favourite (no list name) of the user, then the favourites read again.
void mark(const AppState &app, DataState &data, const QString &article, const QString &description);

// Every row of the user for the article (all of the user's lists), then the favourites read
// again.
void unmark(const AppState &app, DataState &data, const QString &article);

} // namespace FavouriteMarks
