#pragma once

#include <QRectF>
#include <QString>

// The geometry and the input checks of the sign-in form, apart from its drawing.
namespace SignInForm {

// Where the parts of the login form lie, in content units: a white panel 70 % of the safe
// width, one bar below the safe top, with the tab along its top and below it the form (60 %
// of the safe width, centred): a spacer of 10, the user and password rows of 30, a spacer of
// 40, the login button of 30, a spacer of 10 and the forgotten-password link of 40. The panel
// is as high as the form needs, and no higher than the safe height less three bars.
struct Layout
{
    QRectF panel;
    QRectF tab;
    QRectF userRow;
    QRectF passRow;
    QRectF loginButton;
    QRectF forgotten;
};
Layout layOut(const QRectF &safeArea, double barHeight);

// A user code as typed counts when it is neither empty, nor the field's caption, nor the
// platform's "text" placeholder; the same for the password.
bool isTypedUser(const QString &user);
bool isTypedPassword(const QString &password);

} // namespace SignInForm
