/*
 * Works out the rows of the coupon list as plain data, without drawing anything. The scene picks
 * the number of columns, drops the used-up coupons and then asks for the plan, which puts code
 * row, title and cards in order with their heights. Picture sizes and language variants come
 * through the two functions in the frame, so both must be set when the plan needs a picture. The
 * column count must be at least 1, as it divides the widths and is the step of the card loop.
 */
#include "screens/coupons/coupon_list_rows.h"

#include "sales/coupon_objectives.h"
#include "screens/coupons/coupon_drawing.h"

#include <algorithm>
#include <cmath>

namespace CouponListRows {

namespace {

constexpr double spacerHeight = 10;
constexpr double cardShare = 0.6; // a card is 0.6 of its column's width high

Row pictureRow(Kind kind, const QString &image, const Frame &frame, double width)
{
    Row row;
    row.kind = kind;
    row.image = image;
    row.imageSize = CouponDrawing::fitted(frame.naturalSize(image), width, frame.maxHeight);
    row.height = row.imageSize.height();
    return row;
}

void addCodeRow(QList<Row> &rows, const EditionSettings &settings, const Frame &frame)
{
    const double column = frame.width / frame.columns;
    const bool framed = settings.typeAddCodigoCupon == QLatin1String("MARCO");
    const bool top = settings.valignAddCodigoCupon == QLatin1String("TOP");
    // The plain row's picture comes in the user's language; the framed one has no words.
    const QString image = framed ? settings.imgAddCodigoCuponMarco : frame.localised(settings.imgAddCodigoCupon);
    // A spacer goes before a framed row at the top and before a plain row at the bottom; the other
    // two combinations have none.
    if (framed == top)
        rows.append(Row{});
    // The framed picture keeps 10 free on both sides: a column of 160 gives a picture of at most
    // 140.
    rows.append(pictureRow(Kind::Code, image, frame, framed ? column - 20 : column));
}

} // namespace

// A content of 320 x 568 is higher than 1.6 * 320 = 512 and gets one column; 360 x 560 is within
// 576 and gets two.
int columns(QSizeF content, bool landscape, bool tablet)
{
    return content.height() <= 1.6 * content.width() || landscape || tablet ? 2 : 1;
}

void dropUsedUp(QList<CouponPtr> &visible)
{
    // Null entries go too, which lets the card drawing and the touch handling dereference what
    // remains.
    visible.removeIf([](const CouponPtr &coupon) { return !coupon || !CouponObjectives::hasUsesLeft(*coupon); });
}

QList<Row> plan(const EditionSettings &settings, const QList<CouponPtr> &visible, const Frame &frame)
{
    QList<Row> rows;
    const QString &place = settings.valignAddCodigoCupon;
    // A setting that is neither "TOP" nor "BOTTOM" gives no code row at all.
    if (place == QLatin1String("TOP"))
        addCodeRow(rows, settings, frame);
    if (!settings.imgTituloCuponList.isEmpty()) {
        rows.append(Row{});
        rows.append(
            pictureRow(Kind::Title, frame.localised(settings.imgTituloCuponList), frame, frame.width / frame.columns));
    }
    const double cardHeight = frame.width * cardShare / frame.columns;
    // mid() stops at the end of the list, so five coupons in two columns give rows of 2, 2 and 1.
    for (qsizetype first = 0; first < visible.size(); first += frame.columns) {
        Row row;
        row.kind = Kind::Cards;
        row.height = cardHeight;
        row.coupons = visible.mid(first, frame.columns);
        rows.append(row);
    }
    if (place == QLatin1String("BOTTOM"))
        addCodeRow(rows, settings, frame);
    return rows;
}

} // namespace CouponListRows
