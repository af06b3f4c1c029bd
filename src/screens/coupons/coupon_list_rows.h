#pragma once

#include "app/app_state.h"
#include "data/records_coupons.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

// The rows of the coupon list (fillListCupones): an optional code row before or after the
// cards, an optional title, and the coupons' cards one or two to a row.
namespace CouponListRows {

enum class Kind { Spacer, Title, Cards, Code };

struct Row
{
    Kind kind = Kind::Spacer;
    double height = 10;
    QString image;            // the title's or the code row's picture (resource name)
    QSizeF imageSize;         // as drawn
    QList<CouponPtr> coupons; // a card row's coupons, left to right
};

// Two columns when the content area is at most 1.6 times as high as wide, on a tablet, or in
// landscape; else one.
int columns(QSizeF content, bool landscape, bool tablet);

// Takes out of the list, in place, every coupon that has no use left (for the customer or over
// all customers); the dropped coupons stay out until the coupons are read again.
void dropUsedUp(QList<CouponPtr> &visible);

struct Frame
{
    double width = 320; // of the safe area
    int columns = 1;
    double maxHeight = 480; // a picture is never fitted higher than the screen
    // The resource file of a picture name in the current language, and its natural size.
    std::function<QString(const QString &)> localised;
    std::function<QSizeF(const QString &)> naturalSize;
};

QList<Row> plan(const EditionSettings &settings, const QList<CouponPtr> &visible, const Frame &frame);

} // namespace CouponListRows
