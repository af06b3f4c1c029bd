#pragma once

#include "data/records_coupons.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

struct AppState;
class Engine;
class GroupObject;
class ImageObject;

// What the three coupon scenes draw alike: the white page, the header bar with its rule, the
// pictures that act as buttons and the coupon's picture.
namespace CouponDrawing {

QString resource(const Engine &engine, const QString &name);

// A white page over the safe area.
void page(GroupObject &parent, QRectF safe);
// The header: a white bar one bar high across the safe area, a line under it.
void headerBar(GroupObject &parent, const AppState &app, QRectF safe);

// A resource picture fitted into `place` (70 % of it) that acts on the end of a touch on the
// place; a picture that cannot be read leaves `fallback` as a text, so the control shows.
void imageButton(GroupObject &parent, const Engine &engine, const QString &image, QRectF place, const QString &fallback,
                 std::function<void()> action);

// getSizeImageByMax: `natural` scaled to `width`, or less so that it is not higher than
// `maxHeight`, keeping its proportions. An empty size gives an empty one.
QSizeF fitted(QSizeF natural, double width, double maxHeight);

// The coupon's picture: "cupones/" + NombreImagen of the caches directory when that file
// exists, else the resource "images/no_image_cupon.png". A name that would leave the folder
// never counts as existing.
QString couponPicture(const Engine &engine, const Coupon &coupon);

} // namespace CouponDrawing
