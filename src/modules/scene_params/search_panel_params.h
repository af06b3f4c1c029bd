#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// SearchPanelParams: what the search panel `searchmenu` and the search bar `searchmenu2` are
// opened with. `tipo` is the kind of search: "producte" (categories or brands, as the last
// search had it), "marcas" (brands), "doc" (the document kinds) or "cob" (receipts);
// `categoria` opens the panel with that category chosen.
struct SearchPanelParams
{
    QString tipo;
    std::optional<QString> categoria;

    QVariantMap toParams() const;
    static SearchPanelParams fromParams(const QVariantMap &params);
    friend bool operator==(const SearchPanelParams &, const SearchPanelParams &) = default;
};
