#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/records_home.h"

#include <QList>
#include <QString>

// The rows of the home: the highlights of the carousel and the banners of the grid. Only items
// whose picture exists in the caches folder ("highlights" or "destacados") and decodes are
// listed; the picture is FILENAME when set, else NOM with ".jpg", ".JPG" or ".png", the first
// that exists. A name from the data that is not a plain file name has no picture.

// Which banners are listed. WithArticles and WithHabitualArticles keep a banner only when its
// link type finds an article among the candidates (every article, or those with an
// ESTADISTIQUES row): W with a code, F of a known category that a candidate is in, T of a tag
// a candidate has, A, P and M of a candidate's code, supplier or brand, and H when any article
// has statistics; other types are left out.
enum class BannerSelection { All, WithArticles, WithHabitualArticles };

namespace HomeReaders {

// ReadHightL: updates existHighlights, then the highlights by ORDEN and NOM (by NOM when the
// table has no ORDEN column), none when there are none.
QList<HomeItem> readHighlights(AppState &app, DataState &data);

// The banners, ORDEN null or 0 last, then by NOM; the table itself is only read.
QList<HomeItem> readBanners(const AppState &app, DataState &data, BannerSelection selection);

// Whether `categorias` has rows whose `proviene` is `code`.
bool categoryHasSubcategories(const AppState &app, DataState &data, const QString &code);

// A server-defined query the side menu offers: its CODE, returned when chosen, and its NAME.
struct ServerQuery
{
    QString code;
    QString name;
    friend bool operator==(const ServerQuery &, const ServerQuery &) = default;
};

// The rows of QUERY whose TYPE_QUERY is 'Pellamo', in the order the database gives them.
QList<ServerQuery> readServerQueries(const AppState &app, DataState &data);

// The picture of an item in `folder`: its full path, or "" when it has none that decodes.
QString itemImage(const QString &folder, const QString &nom, const QString &filename);

} // namespace HomeReaders
