/*
 * Draws the header first, because the area it returns is where the contact page goes; both are
 * made again on each draw, and the back button's handler calls goHome().
 */
#include "screens/home/contact_scene.h"

#include "engine/core/engine.h"
#include "lang/lang.h"
#include "screens/home/info_header.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

const QString ContactScene::page = QStringLiteral("images/contacto.html");

void ContactScene::draw()
{
    const AppState &app = application().state();
    InfoHeader::Look look;
    look.titleStyle = UiStyle::text(app, app.titleTextSize, Qt::black);
    const QRectF area = InfoHeader::draw(view(), engine(), app, Lang::text(QStringLiteral("settings_nav_contact")),
                                         look, [this] { goHome(); });
    showResourcePage(page, area);
}
