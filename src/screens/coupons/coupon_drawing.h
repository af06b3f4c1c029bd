#pragma once

#include "data/records_coupons.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class Engine;
class GroupObject;
class ImageObject;

// What the three coupon scenes draw alike: the white page and the coupon's picture.
namespace CouponDrawing {

QString resource(const Engine &engine, const QString &name);

// A white page over the safe area.
void page(GroupObject &parent, QRectF safe);
// getSizeImageByMax: `natural` scaled to `width`, or less so that it is not higher than
// `maxHeight`, keeping its proportions. An empty size gives an empty one.
QSizeF fitted(QSizeF natural, double width, double maxHeight);

// The coupon's picture: "cupones/" + NombreImagen of the caches directory when that file
// exists, else the resource "images/no_image_cupon.png". A name that would leave the folder
// never counts as existing.
QString couponPicture(const Engine &engine, const Coupon &coupon);

} // namespace CouponDrawing
