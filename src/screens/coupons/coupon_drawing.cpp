/*
 * Supplies the coupon screens with a white page background, picture sizing and picture paths. A
 * coupon's picture comes from the cupones folder in the caches, with a bundled image as the
 * fallback.
 */
#include "screens/coupons/coupon_drawing.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "ui/ui_style.h"

#include <QFileInfo>

#include <algorithm>

namespace CouponDrawing {

QString resource(const Engine &engine, const QString &name)
{
    return engine.directories().filePath(Directories::Base::Resource, name);
}

void page(GroupObject &parent, QRectF safe)
{
    auto *background = new RectObject(&parent, safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
}

QSizeF fitted(QSizeF natural, double width, double maxHeight)
{
    // An empty natural size would make the divisions below meaningless, so the result is an empty
    // size.
    if (natural.isEmpty() || width <= 0 || maxHeight <= 0)
        return {};
    // The smaller ratio keeps both limits: 400 by 200 into 300 by 100 gives min(0.75, 0.5), hence
    // 200 by 100. Small pictures are enlarged too.
    const double scale = std::min(width / natural.width(), maxHeight / natural.height());
    return natural * scale;
}

QString couponPicture(const Engine &engine, const Coupon &coupon)
{
    const QString name = coupon.NombreImagen;
    // Only a bare file name is looked up, so the path stays directly inside cupones.
    const bool plainName = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
    if (plainName) {
        const QString file =
            engine.directories().filePath(Directories::Base::Caches, QStringLiteral("cupones/") + name);
        if (QFileInfo(file).isFile())
            return file;
    }
    return resource(engine, QStringLiteral("images/no_image_cupon.png"));
}

} // namespace CouponDrawing
