#pragma once

#include <QString>
#include <QVariantMap>

// ProductSheetParams: what the product sheet `fichaproducto` is opened with from an article
// selector: the article's code and description, `id` the place in dbLineas (from 0) of its first
// line with a quantity, or -1, `tipoSeleccion` (any value hides the sheet's add-to-cart) and
// `fromSelector` 1 (no promotion badge).
struct ProductSheetParams
{
    QString codi;
    QString desc;
    int id = -1;
    int tipoSeleccion = 0;
    int fromSelector = 1;

    QVariantMap toParams() const;
    static ProductSheetParams fromParams(const QVariantMap &params);
    friend bool operator==(const ProductSheetParams &, const ProductSheetParams &) = default;
};
