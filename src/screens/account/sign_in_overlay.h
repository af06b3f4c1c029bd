#pragma once

#include "modules/scene_params/sign_in_params.h"
#include "screens/account/registration_panel.h"
#include "screens/account/sign_in_form.h"
#include "sync/credentials_check.h"
#include "ui/activity_indicator.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <array>
#include <memory>
#include <optional>

struct ScreenContext;
class DisplayObject;
class FtpSharedSession;
class RectObject;
class TextField;

// The sign-in overlay `validateuser`, the app's sign-in gate. As it opens it signs in silently
// with the remembered credentials when there are any; otherwise it shows the sign-in form when
// asked (amagarSN) or when it sits over another scene than the splash, and over the splash it
// goes on anonymously. A sign-in, silent or typed, or the anonymous road, then runs the data
// download and the end of sign-in, which goes to the home scene over the splash and otherwise
// closes, reporting {tipo "val"} to the scene beneath (SignInReceiver).
//
// Opened with canviapass it is the change-of-password form instead: the current password is
// checked against the user's file on the server, then the new one goes to the back office and
// into the user's file, in the form of the file that answered; the overlay then closes and
// reports nothing.
//
// Over the splash there is no way back: no back button, and the back key does nothing.
// While a check or the download runs the form ignores touches.
//
// Where the edition offers registration, its tab shows the registration form
// (RegistrationPanel); a registration sent over the splash returns to an empty login form,
// elsewhere it closes the overlay.
class SignInOverlay : public KitOverlay
{
public:
    static constexpr int closeFadeMs = 300;
    static constexpr int busyDelayMs = 100;
    static constexpr int busyHideDelayMs = 200;

    explicit SignInOverlay(const ScreenContext &context);
    ~SignInOverlay() override;

    // What is drawn, for the screen tests.
    QRectF panelRect() const { return m_layout.panel; }
    QRectF buttonRect() const { return m_layout.button; }
    QRectF loginButtonRect() const { return m_layout.button; }
    QRectF forgottenRect() const { return m_layout.forgotten.value_or(QRectF()); }
    QRectF visibilityButtonRect() const { return m_visibilityButton; }
    bool isBusy() const { return m_busy; }
    bool passwordsVisible() const { return m_values.passVisible; }
    QRectF registrationTabRect() const { return m_layout.rightTab.value_or(QRectF()); }
    RegistrationPanel &registration() { return m_registration; }
    bool showsRegistration() const { return m_tab == Tab::Registration; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void dropNativeWidgets() override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;

private:
    using Input = SignInForm::Input;
    // valoresRegistro, as far as the login and change forms fill it.
    struct FormValues
    {
        QString user;
        QString pass;
        QString newpass;
        QString confirmpass;
        bool passVisible = false;
        QString &member(Input input);
    };

    enum class Tab { Login, Registration };

    SignInForm::Kind formKind() const;
    void showTab(Tab tab);
    void drawRegistration(RectObject &panel);
    void registered();
    void openConditions();
    bool overSplash() const;
    void begin();
    void showForm();
    RectObject &drawFrame(const SignInForm::Layout &layout);
    void drawInput(const SignInForm::InputRow &row);
    void drawVisibilityButton(const QRectF &passwordRow);
    void drawVisibilityIcon();
    void togglePasswordVisibility();
    void dropFocus();
    void pressButton();
    void login();
    void changePassword();
    void sendForgottenPassword();
    void checkPassword(const QString &userCode, const QString &passwordDigest, bool silent);
    std::optional<StoredCredentials::ServerCheck> askServer(const QString &userCode, const QString &passwordDigest,
                                                            StoredCredentials::FileOrder order);
    void failCheck(const QString &textKey);
    void askToRemember(const QString &userCode);
    void signIn(const QString &userCode);
    void startDownload();
    void finish();
    void tellOfALostDataPackage();
    void uploadDeviceToken();
    void alert(const QString &titleKey, const QString &textKey);
    void hideBusyIndicatorLater();

    const ScreenContext &m_context;
    SignInParams m_params;
    SceneBusyIndicator m_busyIndicator;
    bool m_started = false;
    bool m_formDrawn = false;
    bool m_busy = false;
    bool m_finished = false;
    Tab m_tab = Tab::Login;
    RegistrationPanel m_registration;
    FormValues m_values; // what was typed: kept across a redraw, when the inputs start empty
    QString m_previousUser;
    // Held from the silent check, or from the download's start, to the end of the sign-in:
    // the password file, the server's times, the packages and the uploads that end it go to
    // one server in a row. Never held while the overlay waits for the user.
    std::shared_ptr<FtpSharedSession> m_ftpSession;
    std::array<std::unique_ptr<TextField>, 4> m_fields; // by Input
    SignInForm::Layout m_layout;
    QRectF m_visibilityButton;
    DisplayObject *m_visibilityIcon = nullptr; // drawn anew by each redraw
};
