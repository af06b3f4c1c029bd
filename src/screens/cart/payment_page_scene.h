#pragma once

#include "modules/scene_params/payment_page_params.h"
#include "screens/cart/payment_page_gateway.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"

#include <QRectF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

struct UrlEvent;
class WebViewObject;

// The card payment page `pagoWeb`: a title bar with the back button over a web view showing
// the gateway's payment page for the order or receipt it was entered with
// (PaymentPageParams). The page never talks to the gateway itself: it watches the addresses
// the web view is about to load, and the gateway's result address says paid or failed.
//
//   paid, "pedido"   the web view goes and the order is sent at once, marked paid
//                    (PaidOrderSending); then "payment confirmation"
//   paid, "cobro"    the receipts scene `cobros` records the receipt paid, and comes back
//   failed           "payment error": retry loads the same gateway address again, continue
//                    returns to the previous scene with nothing sent or recorded
//   back button      the previous scene; the order's paid mark stays as it was
//   gateway failed   (refused, an error status, a broken load) "card payment is not
//                    available", then the previous scene as after a failed payment
//
// Once paid, the page never loads the gateway again, so one payment can never be made twice.
class PaymentPageScene : public ScreenScene
{
public:
    static constexpr int slideMs = 250;
    static constexpr double titleX = 60;

    explicit PaymentPageScene(const ScreenContext &context);
    ~PaymentPageScene() override;

    // What is drawn, for the screen tests.
    WebViewObject *webView() const { return m_web.get(); }
    QRectF backButtonRect() const { return m_backButton; }
    std::optional<QUrl> gatewayUrl() const { return m_gatewayUrl; }

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

private:
    QRectF webArea() const;
    void drawTitleBar();
    void openWebView();
    void closeWebView();
    bool onUrlEvent(const UrlEvent &event);
    void hear(std::function<void()> outcome);
    void onGatewayFailed();
    void onResult(PaymentPageGateway::Result result);
    void onPaid();
    void onFailed();
    void leave(); // sortir
    void sendPaidOrder();
    void recordReceiptPaid();
    void cancelCouponUse();
    void goBack();
    void returnToPrevious();
    void refuseAmount();
    bool isOrder() const;

    PaymentPageParams m_params;
    std::optional<QUrl> m_gatewayUrl;
    bool m_paid = false;
    bool m_resultHeard = false; // the outcome, to be acted on at the next clock step
    std::unique_ptr<WebViewObject> m_web;
    QRectF m_backButton;
    SceneBusyIndicator m_busy;
};
