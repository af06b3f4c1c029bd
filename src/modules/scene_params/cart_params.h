#pragma once

#include <QString>
#include <QVariantMap>

// CartParams: what the cart `finpedido` is entered with. No params is the cart being built;
// `tipo` "3" shows a stored document read-only: `num` and `serie` name it, `disp` tells an
// order sent from this device (1) from a back-office document (0), `tipodoc` is the history's
// document kind to return to and `imp_portes` its shipping amount.
struct CartParams
{
    QString tipo;
    int num = 0;
    QString serie;
    QString tipodoc;
    int disp = 0;
    double imp_portes = 0;

    bool isDocument() const { return tipo == QLatin1String("3"); }

    QVariantMap toParams() const;
    static CartParams fromParams(const QVariantMap &params);
    friend bool operator==(const CartParams &, const CartParams &) = default;
};
