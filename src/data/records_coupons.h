#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// Coupons of the data package, filled by the coupon reader and refreshed by the online usage
// counts. A coupon record is shared: coupons, visibleCoupons and the applied coupon
// (appliedCoupon) hold the same objects, so a change made through one list is seen in all.

// A CUPONES_DETALLE row: one objective ("OP" article, "OF" family, "OPR" supplier) or reward
// ("RP", "RF" gifts; "RDP", "RDF", "RDPR" discounts) of a coupon.
struct CouponDetail
{
    QString CodigoCupon;
    QString Tipo;
    QString Codigo;
};

struct Coupon
{
    // The CUPONES row.
    QString Codigo;
    QString Nombre;
    QString Descripcion;            // "<br>" turned into CR LF
    QString DescripcionCondiciones; // likewise
    QString TipoUsuario;
    QString FechaInicio;
    QString FechaFin;
    qint64 NumeroUsos = 0;
    bool Visibilidad = false;
    QString TipoObjetivo;
    double ValorObjetivo = 0;
    QString TipoRegalo;
    double ValorRegalo = 0;
    QString NombreImagen;
    qint64 NumeroUsosGlobal = 0;

    QList<CouponDetail> Objetivo; // detail rows of the objective kinds, in table order
    QList<CouponDetail> Regalo;   // detail rows of the reward kinds

    // Uses so far by this user and by all users: none until the online refresh answers.
    std::optional<qint64> countUsos;
    std::optional<qint64> countUsosGlobal;

    // Written by the coupon rules while this coupon is the applied one.
    double TPC_DtoCupon = 0;           // the coupon percent
    double Importe_DtoCupon = 0;       // its discount of the whole order, taxes excluded
    double ImporteImpost_DtoCupon = 0; // the tax part of that discount
};

using CouponPtr = std::shared_ptr<Coupon>;

// Which detail kinds fill which list; other kinds go in neither.
enum class CouponDetailList { Objetivo, Regalo, None };
CouponDetailList couponDetailList(const QString &tipo);
