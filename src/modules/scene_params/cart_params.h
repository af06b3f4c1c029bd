#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

// What the cart `finpedido` shows: the order being built, or a stored document read-only.
enum class CartMode { Cart, Document };

// CartParams: what the cart `finpedido` is entered with. No params is the cart being built;
// `tipo` "3" shows a stored document read-only: `num` and `serie` name it, `disp` tells an
// order sent from this device (1) from a back-office document (0), `tipodoc` is the history's
// document kind to return to and `imp_portes` its shipping amount (none when the document came
// without one). `tipodoc` alone is the cart entered from the history (a repeated document).
struct CartParams
{
    CartMode mode = CartMode::Cart;       // tipo
    qint64 documentNumber = 0;            // num
    QString series;                       // serie
    QString historyKind;                  // tipodoc
    bool sentFromDevice = false;          // disp
    std::optional<double> shippingAmount; // imp_portes

    bool isDocument() const { return mode == CartMode::Document; }

    QVariantMap toParams() const;
    static CartParams fromParams(const QVariantMap &params);
    friend bool operator==(const CartParams &, const CartParams &) = default;
};
