#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The catalogue: the article list with everything a catalogue row shows, and the smaller lists
// the catalogue and the price rules use.

// ReadArticles: every article with its unit, brand, favourite list, habitual count and
// promotion mark, in the configuration's order (ordenpro); then vouchers, coupons (when shown), habitual products,
// promotions and favourites (when a user is signed in), quantity-scale discounts, shipping
// charges and product types.
void readArticles(AppState &app, DataState &data);
// The lists readArticles reads after the articles themselves, for a caller whose articles are
// as just read.
void readCatalogueLists(const AppState &app, DataState &data);

// ReadHabituales: the habitual article codes, after removing other customers' rows.
void readHabitualArticles(const AppState &app, DataState &data);
// ReadFavoritos: every favourite article code, after removing the favourite list headers of
// other users (the signed-in user's own lists stay).
void readFavourites(const AppState &app, DataState &data);
// ReadDescxClixPro: the quantity-scale discounts whose discounts or amount are not all zero.
void readQuantityScaleDiscounts(const AppState &app, DataState &data);
// ReadTipoProducto: adds or replaces the product type of each TIPOPRODUCTO row by its code.
void readProductTypes(const AppState &app, DataState &data);

// The article statement as readArticles runs it, with its bound values in order (the tests
// run it beside a reference statement).
struct ArticleStatement
{
    QString sql;
    QVariantList values;
};
// `articleColumns` are the column names of `articles` (the optional columns are selected only
// when present); `today` is the local date as eight digits.
ArticleStatement articleStatement(const EditionSettings &settings, const QString &ordenpro,
                                  const QStringList &articleColumns, const QString &today);

// The colour of a product type code, components 0..255.
QColor productTypeColour(int code);
