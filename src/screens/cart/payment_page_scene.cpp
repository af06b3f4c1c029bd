#include "screens/cart/payment_page_scene.h"

#include "app/log.h"
#include "app/screen_metrics.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/timers.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/platform/directories.h"
#include "engine/widgets/web_view_object.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "sales/coupon_usage_online.h"
#include "screens/cart/order_sending_screen.h"
#include "startup/application.h"
#include "sync/paid_order_sending.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

const QString orderKind = QStringLiteral("pedido");
const QString logModule = QStringLiteral("pagoWeb");

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

} // namespace

PaymentPageScene::PaymentPageScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
{
}

PaymentPageScene::~PaymentPageScene() = default;

bool PaymentPageScene::isOrder() const
{
    return m_params.tipo == orderKind;
}

void PaymentPageScene::build(const SceneEvent &event)
{
    Application &app = application();
    m_params = PaymentPageParams::fromParams(event.params);
    const bool testMerchant =
        PaymentPageGateway::isTestMerchant(app.state().settings.fuc, app.state().settings.claveTPV.reveal());
    m_gatewayUrl = PaymentPageGateway::paymentUrl(app.data().paymentSettings, m_params, testMerchant);
    drawTitleBar();
    if (!m_gatewayUrl) {
        refuseAmount();
        return;
    }
    callbacks().ask({text("attention"), text("payment_ensure_transaction"), {text("common_agree")}});
}

void PaymentPageScene::willShow(const SceneEvent &)
{
    // Back from another scene: the gateway's page again, unless this payment is over.
    if (!m_web && m_gatewayUrl && !m_paid)
        openWebView();
}

void PaymentPageScene::screenResized()
{
    AppState &state = application().state();
    adaptMeasures(state);
    drawTitleBar();
    // The page keeps what it shows: the gateway's form may be half filled in.
    if (m_web)
        m_web->setGeometry(webArea());
}

void PaymentPageScene::willHide()
{
    closeWebView();
    // An outcome heard but not acted on goes with the page's timer, which ends here.
    m_resultHeard = false;
}

void PaymentPageScene::tearDown()
{
    closeWebView();
}

QRectF PaymentPageScene::webArea() const
{
    const QRectF safe = engine().stage().safeArea();
    const double top = safe.top() + application().state().barHeight + 1;
    return QRectF(safe.left(), top, safe.width(), safe.bottom() - top);
}

void PaymentPageScene::drawTitleBar()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    const AppState &app = application().state();
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    TitleBar::Contents contents;
    contents.onBack = [this] { goBack(); };
    contents.title = text("action_make_payment");
    contents.titleLeft = titleX;
    const TitleBar::Drawn drawn =
        TitleBar::add(view(), engine(), app, QRectF(safe.topLeft(), QSizeF(safe.width(), app.barHeight)), contents);
    m_backButton = IconButton::placeOf(drawn.back);
}

void PaymentPageScene::openWebView()
{
    m_web = std::make_unique<WebViewObject>(engine().stage(), engine().errors(), webArea());
    m_web->setUrlListener([this](const UrlEvent &event) { return onUrlEvent(event); });
    m_web->request(*m_gatewayUrl);
}

void PaymentPageScene::closeWebView()
{
    if (!m_web)
        return;
    m_web->setUrlListener(nullptr);
    m_web.reset();
}

// webListener. The view asks from inside its own navigation, where it must not be removed:
// the outcome is acted on at the next step of the clock. The result address itself is not
// loaded; the gateway's page stays behind the alert.
bool PaymentPageScene::onUrlEvent(const UrlEvent &event)
{
    if (event.kind == UrlEventKind::Failed) {
        // The address carries the payment's data and the merchant key: only the reason is kept.
        AppLog::debugPrint(logModule, QStringLiteral("webListener"), event.errorMessage);
        hear([this] { onGatewayFailed(); });
        return true;
    }
    if (event.kind != UrlEventKind::Loading)
        return true;
    const std::optional<PaymentPageGateway::Result> result = PaymentPageGateway::resultOf(event.url);
    if (!result)
        return true;
    hear([this, outcome = *result] { onResult(outcome); });
    return false;
}

// The first outcome heard counts; whatever the page reports before it is acted on is its echo.
void PaymentPageScene::hear(std::function<void()> outcome)
{
    if (m_resultHeard)
        return;
    m_resultHeard = true;
    callbacks().later(0, [this, outcome = std::move(outcome)] {
        m_resultHeard = false;
        outcome();
    });
}

void PaymentPageScene::onResult(PaymentPageGateway::Result result)
{
    if (m_paid || !m_web)
        return;
    if (result == PaymentPageGateway::Result::Paid)
        onPaid();
    else
        onFailed();
}

void PaymentPageScene::onPaid()
{
    m_paid = true;
    leave();
    callbacks().ask({text("payment"), text("payment_confirmation"), {text("action_continue")}});
}

// The gateway could not be reached or answered with an error: its page (or the web engine's
// own error page) is no place to pay. The user hears it in their language and goes back with
// the order or receipt as it was, unpaid.
void PaymentPageScene::onGatewayFailed()
{
    if (m_paid || !m_web)
        return;
    closeWebView();
    callbacks().ask({text("payment_gateway"), text("error_payment_gateway_maintenance"), {text("action_continue")}},
                    [this](int) { leave(); });
}

void PaymentPageScene::onFailed()
{
    m_paid = false;
    // An answer that comes once the page has gone leads nowhere.
    callbacks().ask({text("payment"), text("payment_error"), {text("payment_retry"), text("action_continue")}},
                    [this](int button) {
                        if (button != 0)
                            leave();
                        else if (m_web)
                            m_web->request(*m_gatewayUrl);
                    });
}

void PaymentPageScene::leave()
{
    closeWebView();
    if (m_paid && isOrder()) {
        sendPaidOrder();
        return;
    }
    if (m_paid) {
        recordReceiptPaid();
        return;
    }
    if (isOrder())
        cancelCouponUse();
    application().data().cartHeader.facturat = false;
    returnToPrevious();
}

void PaymentPageScene::sendPaidOrder()
{
    Application &app = application();
    m_busy.show();
    // The busy indicator goes after a delay, when this page may have been removed already.
    OrderSendingContext sending = OrderSendingScreen::context(app, busy());
    OrderSendingScreen::present(app, PaidOrderSending::sendPaidOrder(sending, m_params.document));
}

void PaymentPageScene::recordReceiptPaid()
{
    SceneManager &scenes = engine().scenes();
    auto *receipts = dynamic_cast<ReceiptPaymentReceiver *>(scenes.scene(SceneNames::receipts));
    if (receipts)
        receipts->recordReceiptPaid();
    else
        engine().errors().report(QStringLiteral("pagoWeb: no receipts scene to record the paid receipt"));
    scenes.gotoScene(SceneNames::receipts, {SceneEffect::SlideRight, slideMs, {}});
}

void PaymentPageScene::cancelCouponUse()
{
    Application &app = application();
    if (shouldShowCoupons(app.state(), app.data()))
        app.couponUsage().cancelUse();
}

void PaymentPageScene::goBack()
{
    if (isOrder())
        cancelCouponUse();
    returnToPrevious();
}

void PaymentPageScene::returnToPrevious()
{
    const QString previous = application().shell().history().popScene();
    engine().scenes().gotoScene(previous, {SceneEffect::SlideRight, slideMs, {}});
}

void PaymentPageScene::refuseAmount()
{
    callbacks().ask({text("payment_gateway"), text("error_incomplete_payment_data"), {text("action_continue")}},
                    [this](int) { returnToPrevious(); });
}
