#pragma once

#include <QString>
#include <QVariantMap>

// SearchMenuParams: what the search panel `searchmenu` and the search bar `searchmenu2` are
// opened with. `tipo` chooses the panel's list ("producte" categories, "marcas" brands) and
// `categoria`, when not empty, the category it opens at.
struct SearchMenuParams
{
    QString tipo;
    QString categoria;

    QVariantMap toParams() const;
    static SearchMenuParams fromParams(const QVariantMap &params);
    friend bool operator==(const SearchMenuParams &, const SearchMenuParams &) = default;
};
