#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/row_record.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

// OmpleList's plan: which rows the cart's table gets, in order, with their heights and tints,
// worked out from the cart lines (or a stored document's lines) before any row is inserted.
namespace CartLineList {

enum class RowKind { Line, PromotionHeader, CouponHeader };

struct RowPlan
{
    RowKind kind = RowKind::Line;
    double height = 80;
    QColor tint;
    int lineIndex = 0;     // rIndex: the line's place in cartLines (or the document's lines)
    bool available = true; // disponible
    QString promotion;     // promotion header: code and numeric line
    qint64 promotionLine = 0;
    QString coupon; // coupon header: code
};

struct Plan
{
    QList<RowPlan> rows;
    int outOfStockCount = 0;
};

inline constexpr double lineHeight = 80;
inline constexpr double headerHeight = 25;
inline constexpr double giftHeight = 30;
inline constexpr double observationHeight = 160;

// Whether observations apply to the article: observations on and the article in the
// observation category (any article when that is empty).
bool takesObservations(const AppState &app, const Article &article);
// Whether the line's observation block shows: observations on, the line has one, and its
// article lies in the observation category (any article when that is empty).
bool showsObservation(const AppState &app, const CartLine &line, const Article *article);

// The rows of the cart being built. Lines without an article code are left out (the rest
// still show). Articles are found through one code map per call.
Plan planCart(const AppState &app, const DataState &data);

// The rows of a stored document: one per line; a line of amount 0 is tinted as a gift while
// coupons are offered.
Plan planDocument(const QList<RowRecord> &lines, bool couponsShow);

// The codes of coupons that head lines of the cart but are no longer among the coupons: the
// cart removes them before it plans the rows.
QStringList vanishedCoupons(const DataState &data);

} // namespace CartLineList
