#include "screens/home/queries_scene.h"

#include "engine/core/engine.h"
#include "screens/home/info_header.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

void QueriesScene::draw()
{
    const AppState &app = application().state();
    InfoHeader::Look look;
    look.titleStyle = UiStyle::text(app, 18);
    look.titleStyle.bold = true;
    look.centredTitle = true;
    InfoHeader::draw(view(), engine(), app, QStringLiteral("Consultas"), look, [this] { goHome(); });
}
