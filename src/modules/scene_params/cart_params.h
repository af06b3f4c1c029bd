#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

// CartParams: what the cart `finpedido` is entered with. No params is the cart being built;
// `tipo` "3" shows a stored document read-only: `num` and `serie` name it, `disp` tells an
// order sent from this device (1) from a back-office document (0), `tipodoc` is the history's
// document kind to return to and `imp_portes` its shipping amount (none when the document came
// without one). `tipodoc` alone is the cart entered from the history (a repeated document).
struct CartParams
{
    QString tipo;
    qint64 num = 0;
    QString serie;
    QString tipodoc;
    int disp = 0;
    std::optional<double> imp_portes;

    bool isDocument() const { return tipo == QLatin1String("3"); }

    QVariantMap toParams() const;
    static CartParams fromParams(const QVariantMap &params);
    friend bool operator==(const CartParams &, const CartParams &) = default;
};
