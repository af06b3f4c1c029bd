#pragma once

// The house of the coupon scenes' tests: the cart's fixture (a signed-in customer on a real
// local store) with coupons given to the shared records as the coupon reader leaves them, their
// detail rows in CUPONES_DETALLE, and the selector's working rows read back.

#include "data/records_coupons.h"
#include "sales/coupon_records.h"

#include "cart_fixture.h"

struct CouponFixture : CartFixture
{
    explicit CouponFixture(QSize window = QSize(375, 667), EditionSettings edition = {})
        : CartFixture(window, std::move(edition))
    {
        state().settings.showCupones = true;
    }

    // A coupon with its usage known (no uses made); `details` as "Tipo:Codigo".
    CouponPtr addCoupon(const QString &code, const QString &name, const QString &objective, double target,
                        const QString &reward, double value, const QStringList &details = {}, bool visible = true) const
    {
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = code;
        coupon->Nombre = name;
        coupon->Descripcion = QStringLiteral("Description of ") + name;
        coupon->DescripcionCondiciones = QStringLiteral("Valid until the end of the month.");
        coupon->Visibilidad = visible;
        coupon->TipoObjetivo = objective;
        coupon->ValorObjetivo = target;
        coupon->TipoRegalo = reward;
        coupon->ValorRegalo = value;
        coupon->countUsos = 0;
        coupon->countUsosGlobal = 0;
        for (const QString &detail : details) {
            const CouponDetail row{code, detail.section(QLatin1Char(':'), 0, 0), detail.section(QLatin1Char(':'), 1)};
            run(QStringLiteral("INSERT INTO CUPONES_DETALLE (CodigoCupon, Tipo, Codigo) VALUES (?, ?, ?)"),
                {row.CodigoCupon, row.Tipo, row.Codigo});
            (couponDetailList(row.Tipo) == CouponDetailList::Objetivo ? coupon->Objetivo : coupon->Regalo).append(row);
        }
        data().coupons.append(coupon);
        if (visible)
            data().visibleCoupons.append(coupon);
        return coupon;
    }

    // An article of a family, with its stock and its coupon price (CampoLibre1).
    void addFamilyArticle(const QString &code, const QString &family, double price, double stock = 100,
                          const QString &couponPrice = {}) const
    {
        run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias, familia, "
                           "CampoLibre1) VALUES (?, ?, ?, ?, ?, ?)"),
            {code, QStringLiteral("Article ") + code, price, stock, family, couponPrice});
    }
    void readCatalogue() const { readArticles(state(), data()); }

    // The working rows as "coupon:article:kind:quantity", in table order.
    QStringList workingRows() const
    {
        checkDbConn(state(), data(), QStringLiteral("test"));
        return BoundQuery::texts(
            data().dbConn,
            QStringLiteral("SELECT codigo_cupon || ':' || codic_article || ':' || tipo_linea || ':' "
                           "|| cantidad FROM LINCUPONESTEMP ORDER BY rowid"),
            {}, QStringLiteral("test"));
    }

    // The cart as "article:role:coupon:quantity", in line order.
    QStringList cartLines() const
    {
        QStringList lines;
        for (const CartLine &line : data().cartLines)
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(line.num_producto, line.linea_cupon, line.codigo_cupon, QString::number(line.Cantidad));
        return lines;
    }

    QStringList alertTitles() const
    {
        QStringList titles;
        for (const Alert &alert : harness->alerts().shown())
            titles << alert.title;
        return titles;
    }
};
