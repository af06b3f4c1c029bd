#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

// PromoSelectorParams: what the promotions scene `promoSelector` is entered with: `valor` the
// promotion's CODIGO, `valor_lin` its line's CODIGO_LINEA and `tipoSeleccion` the step (0
// products, 1 gifts). The scene's own steps pass `refresh` false; true only redraws. A show
// without params (the return from the product sheet) keeps what the scene had.
//
//     PromoSelectorParams params{code, line, 0};
//     scenes.gotoScene(SceneNames::promotionSelector, {SceneEffect::SlideLeft, 250, params.toParams()});
struct PromoSelectorParams
{
    QString valor;
    qint64 valor_lin = 0;
    int tipoSeleccion = 0;
    std::optional<bool> refresh;

    QVariantMap toParams() const;
    // None when the map names no promotion line.
    static std::optional<PromoSelectorParams> fromParams(const QVariantMap &params);
    friend bool operator==(const PromoSelectorParams &, const PromoSelectorParams &) = default;
};
