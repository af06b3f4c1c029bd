#pragma once

// A cart on a real local database with the engine the coupon rules need (virtual clock,
// scripted alerts, the cart and selector scenes registered), and helpers to add articles,
// lines and coupons.

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"
#include "sales/coupon_context.h"
#include "sales/line_insertion.h"

#include "counting_scene.h"
#include "sales_test_support.h"

#include <QtTest>

namespace CouponTestSupport {

class CouponFixture : public SalesTestSupport::SalesFixture
{
public:
    CouponFixture()
    {
        app.settings.showCupones = true; // the coupon rules are in use only while coupons are shown
        addTaxGroup(QStringLiteral("G21"), 21, 0);
        addTaxGroup(QStringLiteral("G10"), 10, 0);
        for (const QString &name : {SceneNames::cart, SceneNames::couponSelector, SceneNames::home}) {
            engine.scenes().registerScene(name, [this, name] { return std::make_unique<CountingScene>(shows[name]); });
        }
    }

    TestEngine engine{root.directories()};
    CouponContext rules{context, engine};
    QMap<QString, int> shows; // per scene name

    ScriptedAlerts &alerts() { return engine.scriptedAlerts(); }
    QString currentScene() const { return engine.scenes().currentSceneName(); }

    void article(const QString &code, double price, const QString &familia, const QString &supplier, double dto = 0,
                 const QString &taxClass = QStringLiteral("G21"))
    {
        addArticle(code, price,
                   {{QStringLiteral("familia"), familia},
                    {QStringLiteral("cod_proveidor"), supplier},
                    {QStringLiteral("dto"), dto},
                    {QStringLiteral("codic_ivapro"), taxClass}});
    }

    // The articles most coupon tests use, taxed 21 %: A1 10 (own dto 10, family F1, supplier
    // P1), A2 5 (F2, P2), A3 8 (F1, P2).
    void usualArticles()
    {
        article(QStringLiteral("A1"), 10, QStringLiteral("F1"), QStringLiteral("P1"), 10);
        article(QStringLiteral("A2"), 5, QStringLiteral("F2"), QStringLiteral("P2"));
        article(QStringLiteral("A3"), 8, QStringLiteral("F1"), QStringLiteral("P2"));
    }

    // A line of `quantity` units; `role` and `coupon` make it a line of a coupon.
    void line(const QString &article, double quantity, const QString &role = {}, const QString &coupon = {})
    {
        LineRequest request;
        request.num_producto = article;
        request.Cantidad = quantity;
        request.tipoLineaCupon = role;
        request.codCupon = coupon;
        QVERIFY(insertLine(context, request));
    }

    // A coupon in coupons (and its detail rows in CUPONES_DETALLE); `details` as "Tipo:Codigo".
    CouponPtr coupon(const QString &code, const QString &objective, double target, const QString &reward, double value,
                     const QStringList &details = {})
    {
        auto record = std::make_shared<Coupon>();
        record->Codigo = code;
        record->TipoObjetivo = objective;
        record->ValorObjetivo = target;
        record->TipoRegalo = reward;
        record->ValorRegalo = value;
        for (const QString &detail : details) {
            const CouponDetail row{code, detail.section(QLatin1Char(':'), 0, 0), detail.section(QLatin1Char(':'), 1)};
            insertRow(QStringLiteral("CUPONES_DETALLE"),
                      {{QStringLiteral("CodigoCupon"), row.CodigoCupon},
                       {QStringLiteral("Tipo"), row.Tipo},
                       {QStringLiteral("Codigo"), row.Codigo}});
            (couponDetailList(row.Tipo) == CouponDetailList::Objetivo ? record->Objetivo : record->Regalo).append(row);
        }
        data.coupons.append(record);
        return record;
    }

    void workingRow(const QString &coupon, const QString &article, double quantity, const QString &type)
    {
        insertRow(QStringLiteral("LINCUPONESTEMP"),
                  {{QStringLiteral("codic_article"), article},
                   {QStringLiteral("codigo_cupon"), coupon},
                   {QStringLiteral("cantidad"), quantity},
                   {QStringLiteral("tipo_linea"), type},
                   {QStringLiteral("pvpVariable"), 0}});
    }

    // The working rows as "coupon:article:type:quantity", in table order.
    QStringList workingRows()
    {
        QStringList rows;
        QSqlQuery query(db());
        query.exec(QStringLiteral(
            "SELECT codigo_cupon, codic_article, tipo_linea, cantidad FROM LINCUPONESTEMP ORDER BY rowid"));
        while (query.next()) {
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString());
        }
        return rows;
    }
};

} // namespace CouponTestSupport
