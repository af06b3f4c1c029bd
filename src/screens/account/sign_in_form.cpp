/*
 * Works out the form's rectangles and judges typed text from its arguments alone, drawing nothing
 * and keeping no state. The layout runs one vertical position down the form, and the checks answer
 * with a text key for the caller to show.
 */
#include "screens/account/sign_in_form.h"

#include "lang/lang.h"
#include "sync/password_change.h"

#include <algorithm>

namespace SignInForm {

Layout layOut(const QRectF &safe, double bar, Kind kind, bool registrationTab)
{
    Layout layout;
    const double panelWidth = safe.width() * 0.7;
    const double formWidth = safe.width() * 0.6;
    const double formLeft = safe.center().x() - formWidth / 2;
    const double panelTop = safe.top() + bar;
    const double formTop = safe.top() + 2 * bar + 3;
    const double panelLeft = safe.center().x() - panelWidth / 2;
    // The change form never gets a second tab: rightTab then stays unset and the left tab spans
    // the whole panel.
    const bool withRightTab = registrationTab && kind == Kind::Login;
    layout.leftTab = QRectF(panelLeft, panelTop, withRightTab ? panelWidth / 2 : panelWidth, bar);
    if (withRightTab)
        layout.rightTab = QRectF(panelLeft + panelWidth / 2, panelTop, panelWidth / 2, bar);

    double y = formTop + 10;
    // Each call moves y down by one row, so the order of the calls is the order on screen.
    const auto addInput = [&](Input input, const char *labelKey) {
        layout.inputs.append({input, QRectF(formLeft, y, formWidth, 30), QString::fromLatin1(labelKey)});
        y += 30;
    };
    if (kind == Kind::Login) {
        addInput(Input::User, "common_user");
        addInput(Input::Password, "common_password");
    } else {
        addInput(Input::Password, "common_old_password");
        addInput(Input::NewPassword, "action_new_password");
        addInput(Input::ConfirmPassword, "action_confirm_password");
    }
    y += 40;
    layout.button = QRectF(formLeft, y, formWidth, 30);
    y += 30 + 10;
    if (kind == Kind::Login) {
        layout.forgotten = QRectF(formLeft, y, formWidth, 40);
        y += 40;
    }

    // For a login form in a 400 by 800 safe area at the origin with a bar of 50, the inputs start
    // at 113 and 143, the button at 213 and the link at 253; y ends at 293, and the panel is 243
    // high, under the limit of 650.
    const double height = std::min(y - panelTop, safe.height() - 3 * bar);
    layout.panel = QRectF(panelLeft, panelTop, panelWidth, height);
    return layout;
}

namespace {

// The caption is compared in the current language, exactly and with case.
bool isTyped(const QString &value, const QString &captionKey)
{
    return !value.isEmpty() && value != Lang::text(captionKey) && value != QLatin1String("text");
}

} // namespace

bool isTypedUser(const QString &user)
{
    return isTyped(user, QStringLiteral("common_user"));
}

bool isTypedPassword(const QString &password)
{
    return isTyped(password, QStringLiteral("common_password"));
}

std::optional<QString> changeRefusal(const QString &oldPassword, const QString &newPassword,
                                     const QString &confirmation)
{
    if (oldPassword.isEmpty())
        return QStringLiteral("error_login_invalid_password");
    // Tested before the comparison, as two empty entries would be equal and pass it.
    if (newPassword.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("error_login_specify_new_password");
    if (newPassword != confirmation)
        return QStringLiteral("error_login_password_not_match");
    // Gives the same key as an empty old password, so the alert alone does not tell the two apart.
    if (!PasswordChange::isAcceptable(newPassword))
        return QStringLiteral("error_login_invalid_password");
    return std::nullopt;
}

} // namespace SignInForm
