#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// SaleParams: what the sale popup `popVenta` is opened with. `rowid` is the 1-based place in
// dbLineas of the line being edited, -1 for a new one. Coupon mode is on when
// `tipoSeleccionCupon` is present (0 target products, 1 gifts); `cupon` (the coupon record)
// and `row` (the coupon selector's row, handed back unchanged) come with it.
struct SaleParams
{
    QString codi;
    double preu = 0; // 0: the popup looks the price up
    QString unidadmedida;
    bool bajoPedido = false;
    int rowid = -1;
    std::optional<int> tipoSeleccionCupon;
    QVariantMap cupon;
    QVariantMap row;

    QVariantMap toParams() const;
    static SaleParams fromParams(const QVariantMap &params);
    friend bool operator==(const SaleParams &, const SaleParams &) = default;
};

// One cell of the sale popup's variant grid: a dimension-2 value (row) by a dimension-1 value
// (column), each a variant record with `CODIGO` and `DESCRIPCION2`.
struct VariantCell
{
    QVariantMap v1;
    QVariantMap v2;
    int v1Index = 0; // from 1
    int v2Index = 0;
    int numLinVenta = -1;
    std::optional<double> cantidad; // empty after - brought an edited cell to 0
    double importe = 0;
    double precio = 0;

    QVariantMap toParams() const;
    static VariantCell fromParams(const QVariantMap &params);
    friend bool operator==(const VariantCell &, const VariantCell &) = default;
};

// SaleResult: what the sale popup hands back after a successful add; `variants` holds the
// grid, rows then cells, when `teGrid`. `popup` is the catalogue's own mark of a result that
// came from the popup.
struct SaleResult
{
    double quantity = 0; // "cantidad"
    double price = 0;    // "preu"
    QString unit;        // "unidadmedida"
    QString article;
    bool hasVariantGrid = false; // "teGrid": the quantities are in `variants`
    QList<QList<VariantCell>> variants;
    bool popup = false;

    QVariantMap toParams() const;
    static SaleResult fromParams(const QVariantMap &params);
    friend bool operator==(const SaleResult &, const SaleResult &) = default;
};

// The scene beneath the sale popup: it receives the result, or none, as the popup begins to hide.
class SaleReceiver
{
public:
    virtual ~SaleReceiver() = default;
    virtual void takeSaleResult(const std::optional<SaleResult> &result) = 0;
};

enum class VariantStep { Up, Down };

// The coupon selector beneath the popup in coupon mode: each + or - of a variant goes to it.
class CouponVariantReceiver
{
public:
    virtual ~CouponVariantReceiver() = default;
    // getCantCalculaUpdateRow: the variant's new quantity, already recorded by the selector.
    virtual double stepCouponVariant(const QVariantMap &row, VariantStep step, double quantity, const QString &variant1,
                                     const QString &variant2) = 0;
};
