#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// ProductSheetParams: what the product sheet `fichaproducto` is opened with. `codi` is the
// article, `desc` the description it shows (and writes into a new cart line, a favourite and
// the shared mail), `id` the 1-based place in dbLineas of the line a sale from the sheet
// updates, -1 for a new line. `tipoSeleccion` present (any value, 0 too) makes the sheet
// view-only (no add-to-cart button); `fromSelector` 1 hides the promotion badge.
//
//     ProductSheetParams params{article.codic_article, article.desc_article, line >= 0 ? line + 1 : -1};
//     scenes.gotoScene(SceneNames::productSheet, {SceneEffect::Fade, 200, params.toParams()});
struct ProductSheetParams
{
    QString codi;
    QString desc;
    int id = -1;
    std::optional<QString> tipoSeleccion;
    int fromSelector = 0;

    QVariantMap toParams() const;
    static ProductSheetParams fromParams(const QVariantMap &params);
    friend bool operator==(const ProductSheetParams &, const ProductSheetParams &) = default;
};

// What the sheet hands back to the scene that opened it after a sale changed the cart: the
// opener refreshes what it shows of `article`. Leaving by the back button hands nothing.
struct ProductSheetReturn
{
    bool refresh = true;
    QString article;

    QVariantMap toParams() const;
    static ProductSheetReturn fromParams(const QVariantMap &params);
    friend bool operator==(const ProductSheetReturn &, const ProductSheetReturn &) = default;
};
