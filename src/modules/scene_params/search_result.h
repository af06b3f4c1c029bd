#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// SearchResult: what the search panel `searchmenu` and the search bar `searchmenu2` hand their
// opener's resumeSearch. `tipofiltro` is "buscar" (the typed text), "categoria" (no value: the
// category travels in the app state), "marca" (a brand code) or "taula" (1 orders, 2 delivery
// notes, 3 invoices). `tipoSeleccion`, when present, names the coupon selector's step to search
// for (0 the objective, 1 the gifts).
struct SearchResult
{
    QString tipofiltro;
    std::optional<QString> valor;
    std::optional<int> tipoSeleccion = std::nullopt;

    QVariantMap toParams() const;
    static SearchResult fromParams(const QVariantMap &params);
    friend bool operator==(const SearchResult &, const SearchResult &) = default;
};

// What the panel and the bar hand to resumeSearch() of the scene beneath them: a result, or
// none when they closed without a choice.
class SearchReceiver
{
public:
    virtual ~SearchReceiver() = default;
    virtual void resumeSearch(const std::optional<SearchResult> &result) = 0;
};
