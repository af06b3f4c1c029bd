// The cart's toolbar (handleButtonEvent), its back road, the trash, and the coupon code entry
// through the field and through the text overlay.
#include "screens/cart/cart_scene.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "engine/platform/text_fields.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/shell.h"
#include "sales/cart_emptying.h"
#include "sales/coupon_application.h"
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_context.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

const QStringList leadHome{SceneNames::fichaProducto, SceneNames::pagoWeb, SceneNames::promoSelector,
                           SceneNames::cuponSelector};

QVariantMap catalogueFilter(const QString &filter)
{
    CatalogueParams params;
    params.tipofiltro = filter;
    return params.toParams();
}

} // namespace

bool CartScene::openScene(const QString &name, const GotoOptions &options)
{
    if (engine().scenes().gotoScene(name, options))
        return true;
    // A scene that is not built yet: nothing changes.
    m_overlayOpen = false;
    busy().setBusyIndicator(false);
    return false;
}

bool CartScene::openOverlay(const QString &name, const OverlayOptions &options)
{
    if (engine().scenes().showOverlay(name, options))
        return true;
    m_overlayOpen = false;
    busy().setBusyIndicator(false);
    return false;
}

void CartScene::dropFocus()
{
    if (m_couponField)
        m_couponField->releaseFocus();
}

void CartScene::onButton(const QString &id)
{
    Application &app = application();
    SceneManager &scenes = engine().scenes();
    const bool toggles =
        id == QLatin1String("vales") || id == QLatin1String("config") || id == QLatin1String("favorito");
    if (toggles && m_overlayOpen) {
        m_overlayOpen = false;
        return;
    }
    if (id == QLatin1String("back")) {
        goBack();
    } else if (id == QLatin1String("trash")) {
        emptyCart();
    } else if (id == QLatin1String("vales")) {
        TextEntryParams params{QStringLiteral("short"), text("request_coupon_discount_code"), {}, text("action_apply")};
        m_overlayOpen = openOverlay(SceneNames::popupText, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
    } else if (id == QLatin1String("config")) {
        const SearchPanelParams params{QStringLiteral("producte"), std::nullopt};
        m_overlayOpen =
            openOverlay(SceneNames::searchMenu, {SceneEffect::None, 0, params.toParams(), OverlayModality::NotModal});
    } else if (id == QLatin1String("promociones")) {
        if (app.state().user.isEmpty())
            return;
        callbacks().later(followUpDelayMs, [this, &scenes] {
            scenes.removeHiddenScenes();
            openScene(SceneNames::catalogo, {SceneEffect::None, 0, catalogueFilter(QStringLiteral("promociones"))});
            busy().setBusyIndicator(false);
        });
    } else if (id == QLatin1String("favorito")) {
        callbacks().later(followUpDelayMs, [this] {
            openScene(SceneNames::catalogo, {SceneEffect::None, 0, catalogueFilter(QStringLiteral("favoritos"))});
        });
    } else if (id == QLatin1String("cupones")) {
        app.state().habitualFilter = false;
        callbacks().later(followUpDelayMs, [this, &scenes] {
            scenes.removeHiddenScenes();
            openScene(SceneNames::cuponList, {SceneEffect::None, 0, {}});
            busy().setBusyIndicator(false);
        });
    } else if (id == QLatin1String("fin")) {
        finish();
    } else if (id == QLatin1String("entrega")) {
        m_overlayOpen = openOverlay(SceneNames::entrega, {SceneEffect::SlideRight, 500, {}});
    } else if (id == QLatin1String("apply")) {
        // With the field focused the focus release ends the editing; otherwise end it here.
        if (m_couponField && !m_couponSubmitted)
            onCouponEditing(int(EditingPhase::Ended));
    }
}

void CartScene::goBack()
{
    SceneManager &scenes = engine().scenes();
    const QString previous = application().shell().navManager().popScene();
    const GotoOptions slide{SceneEffect::SlideRight, 150, {}};
    if (leadHome.contains(previous)) {
        if (previous == SceneNames::pagoWeb)
            scenes.removeScene(SceneNames::pagoWeb);
        openScene(SceneNames::menu, slide);
    } else if (previous == SceneNames::docsHistory) {
        openScene(previous, {SceneEffect::SlideRight, 150, {{QStringLiteral("tipo"), m_params.tipodoc}}});
    } else {
        openScene(previous, slide);
    }
}

void CartScene::emptyCart()
{
    Application &app = application();
    if (app.data().cartLines.isEmpty())
        return;
    CartEmptying::emptyCart(app.sales());
    if (m_table)
        m_table->deleteAllRows();
    updateTotals(true);
    openScene(SceneNames::finPedido, {SceneEffect::None, 0, {}});
}

void CartScene::onCouponEditing(int phaseValue)
{
    const auto phase = EditingPhase(phaseValue);
    if (phase == EditingPhase::Began) {
        m_couponSubmitted = false;
        return;
    }
    // One end per editing session: the return key, or the focus leaving without one.
    if (phase != EditingPhase::Submitted && phase != EditingPhase::Ended)
        return;
    if (m_couponSubmitted)
        return;
    m_couponSubmitted = true;
    applyCouponCode(m_couponField ? m_couponField->text() : QString());
    dropFocus();
}

void CartScene::applyCouponCode(const QString &code)
{
    Application &app = application();
    const std::optional<qsizetype> index = CouponRecords::indexByCode(app.data(), code);
    const CouponPtr coupon = CouponRecords::atIndex(app.data(), index);
    if (!coupon) {
        invalidCouponAlert({});
        return;
    }
    const QString applied = CouponRecords::appliedCode(app.sales());
    const ObjectiveStatus status = CouponObjectives::status(app.sales(), *coupon);
    if (!status.estado || !status.quedanUsos || (!applied.isEmpty() && applied != coupon->Codigo)) {
        showCouponInfo(*index);
        return;
    }
    CouponFollowUps::carryOut(engine(), callbacks(), CouponApplication::apply(app.coupons(), coupon, {}));
}

void CartScene::invalidCouponAlert(const std::function<void()> &then)
{
    callbacks().ask({text("promotional_code"), text("error_invalid_promotional_code"), {text("action_accept")}},
                    [then](int) {
                        if (then)
                            then();
                    });
}

void CartScene::askCouponCode()
{
    TextEntryParams params{QStringLiteral("short"), text("action_enter_promotional_code"), m_enteredCode,
                           Lang::upper(text("action_validate"))};
    m_overlayOpen = openOverlay(SceneNames::popupText, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
}

void CartScene::popupTextSelect(const std::optional<TextEntryResult> &result)
{
    m_overlayOpen = false;
    if (!result)
        return;
    m_enteredCode = result->value;
    const std::optional<qsizetype> index = CouponRecords::indexByCode(application().data(), m_enteredCode);
    if (CouponRecords::atIndex(application().data(), index)) {
        showCouponInfo(*index);
        return;
    }
    invalidCouponAlert([this] { askCouponCode(); });
}

void CartScene::showCouponInfo(qsizetype index)
{
    callbacks().later(followUpDelayMs, [this, index] {
        SceneManager &scenes = engine().scenes();
        scenes.removeHiddenScenes();
        scenes.removeScene(SceneNames::cuponList);
        openScene(SceneNames::cuponInfo, {SceneEffect::None, 0, {{QStringLiteral("index"), index}}});
    });
}
