#include "screens/account/sign_in_form.h"

#include "lang/lang.h"

#include <algorithm>

namespace SignInForm {

Layout layOut(const QRectF &safe, double bar)
{
    Layout layout;
    const double panelWidth = safe.width() * 0.7;
    const double formWidth = safe.width() * 0.6;
    const double formLeft = safe.center().x() - formWidth / 2;
    const double panelTop = safe.top() + bar;
    const double formTop = safe.top() + 2 * bar + 3;
    layout.tab = QRectF(safe.center().x() - panelWidth / 2, panelTop, panelWidth, bar);

    double y = formTop + 10;
    layout.userRow = QRectF(formLeft, y, formWidth, 30);
    y += 30;
    layout.passRow = QRectF(formLeft, y, formWidth, 30);
    y += 30 + 40;
    layout.loginButton = QRectF(formLeft, y, formWidth, 30);
    y += 30 + 10;
    layout.forgotten = QRectF(formLeft, y, formWidth, 40);
    y += 40;

    const double height = std::min(y - panelTop, safe.height() - 3 * bar);
    layout.panel = QRectF(layout.tab.left(), panelTop, panelWidth, height);
    return layout;
}

namespace {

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

} // namespace SignInForm
