/*
 * Draws the cart's coupon row and decides what a code leads to. Typed codes reach applyCode
 * through onEditing, which both the field's listener and the apply button call and which lets one
 * end through per editing session. Codes from the text overlay come in by takeEnteredCode, which
 * does not apply the coupon but opens its sheet. The typed text is held apart from the field, so
 * that a redraw can fill a new one.
 */
#include "screens/cart/cart_coupon_code.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/alerts.h"
#include "engine/platform/text_fields.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "sales/coupon_application.h"
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"
#include "screens/cart/cart_navigation.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/flat_button.h"
#include "ui/screen_callbacks.h"
#include "ui/text_entry_overlay.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

constexpr double margin = 10;

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

} // namespace

CartCouponCode::CartCouponCode(Application &app, const ScreenCallbacks &callbacks, CartNavigation &navigation)
    : m_app(app)
    , m_callbacks(callbacks)
    , m_navigation(navigation)
{
}

CartCouponCode::~CartCouponCode() = default;

void CartCouponCode::draw(GroupObject &view, QRectF area, double top)
{
    const AppState &app = m_app.state();
    const double inner = area.width() - 2 * margin;
    // The field takes 55 % of the inner width and the button 40 %: in an area 320 wide that is 165
    // and 120 of 300, with a gap of 15 between them.
    const QRectF frame(area.left() + margin, top, inner * 0.55, 18);
    auto *box = new RoundedRectObject(&view, frame.size(), 5);
    box->setAnchor(0, 0);
    box->setPos(frame.topLeft());
    box->setFillColor(QColor::fromRgbF(1, 1, 1, 0.8f));
    box->setStroke(Qt::lightGray, 0.5);
    // The field is owned by this object and not handed to the view, so it has to be let go through
    // drop or dropField.
    m_field = m_app.engine().textInput().createField(TextLines::Single, frame.adjusted(4, 1, -4, -1));
    // The placeholder says what the box is for: it is drawn smaller rather than cut.
    const QString placeholder = text("action_enter_coupon_code");
    m_field->setFontSize(
        TextShortening::shrunkToWidth(placeholder, UiStyle::text(app, 10), frame.width() - 12, 6).fontSize);
    m_field->setPlaceholder(placeholder);
    m_field->setText(m_typed);
    // The text is stored at each Editing event, so it outlives dropField, which does not read the
    // field before destroying it.
    m_field->setEditingListener([this](const EditingEvent &event) {
        if (event.phase == EditingPhase::Editing)
            m_typed = event.text;
        onEditing(int(event.phase));
    });
    m_applyRect = QRectF(area.right() - margin - inner * 0.4, top, inner * 0.4, 18);
    const QString caption = Lang::upper(text("coupon_action_apply_coupon"));
    const TextObject::Style captionStyle =
        TextShortening::shrunkToWidth(caption, UiStyle::text(app, 10, Qt::white), m_applyRect.width() - 6, 6);
    auto *apply =
        new FlatButton(&view, m_applyRect.size(), caption, captionStyle, UiStyle::color(app.settings.colorBarra));
    apply->setPos(m_applyRect.topLeft());
    apply->setOnRelease([this] {
        // With the field focused the focus release ends the editing; otherwise end it here.
        if (m_field && !m_submitted)
            onEditing(int(EditingPhase::Ended));
    });
}

void CartCouponCode::drop()
{
    // The text must be read while the field still exists; the next draw puts it back.
    if (m_field)
        m_typed = m_field->text();
    m_field.reset();
    // Emptied so that applyRect reports no button while none is drawn.
    m_applyRect = {};
}

void CartCouponCode::dropField()
{
    m_field.reset();
}

void CartCouponCode::start()
{
    m_submitted = false;
    m_enteredCode.clear();
}

void CartCouponCode::setVisible(bool visible)
{
    if (m_field)
        m_field->setVisible(visible);
}

void CartCouponCode::releaseFocus()
{
    if (m_field)
        m_field->releaseFocus();
}

void CartCouponCode::onEditing(int phaseValue)
{
    const auto phase = EditingPhase(phaseValue);
    if (phase == EditingPhase::Began) {
        m_submitted = false;
        return;
    }
    // One end per editing session: the return key, or the focus leaving without one.
    if (phase != EditingPhase::Submitted && phase != EditingPhase::Ended)
        return;
    if (m_submitted)
        return;
    // Set before the code is applied, because releaseFocus below can end the editing once more;
    // that second end then stops at the check above instead of applying the code twice.
    m_submitted = true;
    applyCode(m_field ? m_field->text() : QString());
    releaseFocus();
}

void CartCouponCode::applyCode(const QString &code)
{
    const std::optional<qsizetype> index = CouponRecords::indexByCode(m_app.data(), code);
    const CouponPtr coupon = CouponRecords::atIndex(m_app.data(), index);
    // The index is dereferenced further down only because a coupon was found for it here.
    if (!coupon) {
        invalidCodeAlert({});
        return;
    }
    const QString applied = CouponRecords::appliedCode(m_app.sales());
    const ObjectiveStatus status = CouponObjectives::status(m_app.sales(), *coupon);
    // The coupon is applied directly only if estado and quedanUsos both hold and the cart has no
    // code yet or this same one. With SPRING applied, entering SUMMER opens the sheet of SUMMER,
    // while entering SPRING again goes on to apply.
    if (!status.estado || !status.quedanUsos || (!applied.isEmpty() && applied != coupon->Codigo)) {
        showCouponInfo(*index);
        return;
    }
    CouponFollowUps::carryOut(m_app.engine(), m_callbacks, CouponApplication::apply(m_app.coupons(), coupon, {}));
}

void CartCouponCode::invalidCodeAlert(const std::function<void()> &then)
{
    // The button's number is ignored: the follow-up runs after any answer, and an empty one means
    // that the alert ends the matter.
    m_callbacks.ask({text("promotional_code"), text("error_invalid_promotional_code"), {text("action_accept")}},
                    [then](int) {
                        if (then)
                            then();
                    });
}

void CartCouponCode::askCode()
{
    TextEntryParams params{QStringLiteral("short"), text("action_enter_promotional_code"), m_enteredCode,
                           Lang::upper(text("action_validate"))};
    m_navigation.openOverlay(SceneNames::textEntry, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
}

void CartCouponCode::takeEnteredCode(const std::optional<TextEntryResult> &result)
{
    if (!result)
        return;
    m_enteredCode = result->value;
    const std::optional<qsizetype> index = CouponRecords::indexByCode(m_app.data(), m_enteredCode);
    if (CouponRecords::atIndex(m_app.data(), index)) {
        showCouponInfo(*index);
        return;
    }
    // Alert and overlay alternate until a code is found or the overlay answers without a result,
    // which returns at the top.
    invalidCodeAlert([this] { askCode(); });
}

void CartCouponCode::showCouponInfo(qsizetype index)
{
    // The index is captured by value, since the caller has returned by the time this runs. The
    // removals come before openScene, so the coupon list is gone when the sheet opens.
    m_callbacks.later(followUpDelayMs, [this, index] {
        SceneManager &scenes = m_app.engine().scenes();
        scenes.removeHiddenScenes();
        scenes.removeScene(SceneNames::couponList);
        m_navigation.openScene(SceneNames::couponInfo, {SceneEffect::None, 0, {{QStringLiteral("index"), index}}});
    });
}
