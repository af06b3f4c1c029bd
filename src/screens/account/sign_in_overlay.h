#pragma once

#include "modules/scene_params/sign_in_params.h"
#include "ui/activity_indicator.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <memory>

struct ScreenContext;
class TextField;

// The sign-in overlay `validateuser`, the app's sign-in gate. As it opens it signs in silently
// with the remembered credentials when there are any; otherwise it shows the sign-in form when
// asked (amagarSN) or when it sits over another scene than the splash, and over the splash it
// goes on anonymously. A sign-in, silent or typed, or the anonymous road, then runs the data
// download and the end of sign-in, which goes to the home scene over the splash and otherwise
// closes, reporting {tipo "val"} to the scene beneath (SignInReceiver).
//
// Over the splash there is no way back: no back button, and the back key does nothing.
// While a check or the download runs the form ignores touches.
//
// Not built yet: the change-of-password form (canviapass opens the login form) and the
// registration tab.
class SignInOverlay : public KitOverlay
{
public:
    static constexpr int closeFadeMs = 300;
    static constexpr int busyDelayMs = 100;
    static constexpr int busyHideDelayMs = 200;

    explicit SignInOverlay(const ScreenContext &context);
    ~SignInOverlay() override;

    // What is drawn, for the screen tests.
    QRectF panelRect() const { return m_panel; }
    QRectF loginButtonRect() const { return m_loginButton; }
    QRectF forgottenRect() const { return m_forgotten; }
    bool isBusy() const { return m_busy; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void dropNativeWidgets() override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

private:
    bool overSplash() const;
    void begin();
    void showForm();
    void drawRow(QRectF row, const QString &labelKey, std::unique_ptr<TextField> &field, bool hidden);
    void dropFocus();
    void login();
    void sendForgottenPassword();
    void checkPassword(const QString &userCode, const QString &passwordDigest, bool silent);
    void failCheck(const QString &titleKey, const QString &textKey);
    void askToRemember(const QString &userCode);
    void signIn(const QString &userCode);
    void startDownload();
    void finish();
    void uploadDeviceToken();
    void alert(const QString &titleKey, const QString &textKey);

    const ScreenContext &m_context;
    SignInParams m_params;
    SceneBusyIndicator m_busyIndicator;
    bool m_started = false;
    bool m_formDrawn = false;
    bool m_busy = false;
    bool m_finished = false;
    QString m_user; // what was typed: kept across a redraw, when the inputs start empty
    QString m_pass;
    QString m_previousUser;
    std::unique_ptr<TextField> m_userField;
    std::unique_ptr<TextField> m_passField;
    QRectF m_panel;
    QRectF m_loginButton;
    QRectF m_forgotten;
    // Answers and timers that outlive the overlay find it gone through this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
