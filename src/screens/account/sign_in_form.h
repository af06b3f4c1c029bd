#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// The geometry and the input checks of the sign-in form, apart from its drawing.
namespace SignInForm {

// The login form, or the change-of-password form (the overlay opened with canviapass).
enum class Kind { Login, ChangePassword };

// The input rows and what each feeds (row ids of the form record valoresRegistro).
enum class Input { User, Password, NewPassword, ConfirmPassword };

struct InputRow
{
    Input input;
    QRectF rect;
    QString labelKey;
};

// Where the parts of the form lie, in content units: a white panel 70 % of the safe width,
// one bar below the safe top, with the tabs along its top (the registration tab takes the
// right half when the edition offers registration) and below them the form, 60 % of the safe
// width and centred:
//
//     row              height  login form            change form
//     spacer           10      yes                   yes
//     user             30      common_user           -
//     password         30      common_password       common_old_password
//     new password     30      -                     action_new_password
//     confirmation     30      -                     action_confirm_password
//     spacer           40      yes                   yes
//     button           30      COMMON_LOGIN          action_change_password
//     spacer           10      yes                   yes
//     forgotten link   40      yes                   -
//
// The panel is as high as the form needs, and no higher than the safe height less three bars.
struct Layout
{
    QRectF panel;
    QRectF leftTab;
    std::optional<QRectF> rightTab;
    QList<InputRow> inputs;
    QRectF button;
    std::optional<QRectF> forgotten;
};
Layout layOut(const QRectF &safeArea, double barHeight, Kind kind, bool registrationTab);

// A user code as typed counts when it is neither empty, nor the field's caption, nor the
// platform's "text" placeholder; the same for the password.
bool isTypedUser(const QString &user);
bool isTypedPassword(const QString &password);

// The checks of the change form, in their order; the text key of the first that fails. A new
// password with blanks or control characters is refused as an invalid password: the check of
// a typed password could never match it afterwards.
std::optional<QString> changeRefusal(const QString &oldPassword, const QString &newPassword,
                                     const QString &confirmation);

} // namespace SignInForm
