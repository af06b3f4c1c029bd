#pragma once

#include "data/records_coupons.h"
#include "sales/coupon_context.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

#include <optional>

// Finding the coupon of the order. The cart table is the authority: the applied coupon is the
// one named by the first LINVENTATEMP row with es_cupon 1, and its record is found by that
// code among the coupons. appliedCoupon only holds the amounts of a separate-mode reward.

Q_DECLARE_METATYPE(CouponPtr)

namespace CouponRecords {

// GetIndexCuponByCodigo: position (from 1) of the first coupon of coupons whose Codigo equals
// `code` exactly (case and blanks count); visible or not. None for "" or no match.
std::optional<qsizetype> indexByCode(const DataState &data, const QString &code);
// GetCuponByIndex: the coupon at that position; null for none, 0 or less, or past the end.
CouponPtr atIndex(const DataState &data, std::optional<qsizetype> position);

// GetCodigoCuponAplicado: codigo_cupon of the first cart row, in table order, with es_cupon 1,
// read as committed (SalesDatabase::lookup); "" when none (or when the lookup fails).
QString appliedCode(const SalesContext &context);
// The applied coupon's record: the three lookups chained; null when no coupon is applied or
// its code is no longer among the coupons.
CouponPtr appliedRecord(const SalesContext &context);

// LogdbLineas: each cart line's role, quantity and article on the debug output.
void logCartLines(const SalesContext &context);

// How a cart row matches a coupon's detail rows of one kind: the LINVENTATEMP column that the
// row's Codigo is compared with ("OP"/"RDP" article, "OF"/"RDF" family, "OPR"/"RDPR"
// supplier). None for the other kinds.
std::optional<QString> matchedColumn(const QString &detailKind);
// The objective detail kind of an objective kind ("1-2" OP, "1-3" OF, "1-4" OPR) and the
// reward detail kind of a reward type ("3" RDP, "4" RDF, "7" RDPR); "" for the others.
QString objectiveDetailKind(const QString &tipoObjetivo);
QString rewardDetailKind(const QString &tipoRegalo);
// The role a percent reward writes to the lines it marks: "RDT_TPC" for "2", the reward detail
// kind for "3", "4" and "7"; "" for the others.
QString percentRole(const QString &tipoRegalo);

// SQL condition on LINVENTATEMP rows: the row matches one of the coupon's detail rows of
// `detailKind` (each row once, however many detail rows it matches). Its bindings, in order,
// are appended to `bindings`. `detailKind` must have a matchedColumn().
QString matchesDetailCondition(const QString &couponCode, const QString &detailKind, QVariantList &bindings);

} // namespace CouponRecords
