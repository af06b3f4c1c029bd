#pragma once

#include <QString>
#include <QVariantMap>

// CatalogueParams: what a scene hands the catalogue `catalogo` as it enters it. `tipofiltro`
// chooses the filter ("categoria", "favoritos", "habituales", "filtroarticulo",
// "filtroetiqueta", "filtroproveedor", "filtromarca", "buscar", "promociones") and `valor` its
// value; without a filter, `tipo` "addproducto" comes from the cart and `refresh` with
// `article` from the product sheet after it changed the cart.
struct CatalogueParams
{
    QString tipofiltro;
    QString valor;
    QString tipo;
    bool refresh = false;
    QString article;

    QVariantMap toParams() const;
    static CatalogueParams fromParams(const QVariantMap &params);
    friend bool operator==(const CatalogueParams &, const CatalogueParams &) = default;
};
