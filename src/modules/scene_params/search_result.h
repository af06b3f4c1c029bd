#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// SearchResult: what the search panel `searchmenu` and the search bar `searchmenu2` hand their
// opener's resumeSearch. `tipofiltro` is "buscar" (the typed text), "categoria" (no value: the
// category travels in the app state), "marca" (a brand code) or "taula" (1 orders, 2 delivery
// notes, 3 invoices).
struct SearchResult
{
    QString tipofiltro;
    std::optional<QString> valor;

    QVariantMap toParams() const;
    static SearchResult fromParams(const QVariantMap &params);
    friend bool operator==(const SearchResult &, const SearchResult &) = default;
};

// What the search overlays call on their opener as they close: the result, or none when the
// user left without choosing.
class SearchReceiver
{
public:
    virtual ~SearchReceiver() = default;
    virtual void resumeSearch(const std::optional<SearchResult> &result) = 0;
};
