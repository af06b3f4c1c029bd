/*
 * Checks the customer's status, gathers what the product sheet needs about an article from the
 * database and the cart, and fades over to that sheet. The cart is only read here.
 */
#include "screens/coupons/selector_product_sheet.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/product_sheet_params.h"
#include "sales/sales_database.h"
#include "startup/application.h"
#include "ui/screen_callbacks.h"

#include <algorithm>

namespace SelectorProductSheet {

bool open(Engine &engine, const ScreenCallbacks &callbacks, Application &app, const QString &article, int step,
          const QVariantMap &extra)
{
    if (app.data().customer.estado == 2) {
        callbacks.ask({Lang::text(QStringLiteral("common_status")),
                       Lang::text(QStringLiteral("error_pending_receipts")),
                       {Lang::text(QStringLiteral("action_accept"))}});
        return false;
    }
    ProductSheetParams params;
    params.codi = article;
    params.desc = SalesDatabase::lookup(app.sales(), QStringLiteral("desc_article"), QStringLiteral("articles"),
                                        QStringLiteral("codic_article = ?"), {article})
                      .toString();
    const QList<CartLine> &lines = app.data().cartLines;
    // Lines with a quantity of 0 are passed over, so an article present only on such lines counts
    // as not in the cart. A match at offset 2 gives id 3.
    const auto found = std::find_if(lines.begin(), lines.end(), [&article](const CartLine &line) {
        return line.num_producto == article && line.Cantidad != 0;
    });
    params.id = found == lines.end() ? -1 : int(found - lines.begin()) + 1; // 1-based; -1 for none
    params.tipoSeleccion = QString::number(step);
    params.fromSelector = 1;
    QVariantMap sheet = params.toParams();
    // Inserted last, so on a shared key the selector's value replaces the one from params.
    sheet.insert(extra);
    engine.scenes().gotoScene(SceneNames::productSheet, {SceneEffect::Fade, 200, sheet});
    return true;
}

} // namespace SelectorProductSheet
