/*
 * Paints the splash and, when the version is valid, opens the sign-in overlay after a delay. The
 * version flag is taken from the scene parameters before the scene shows; once it has shown, the
 * user is cleared, the picture drawn and the timer set. A turn of the device draws everything anew
 * but starts no second timer. Colours, logo and texts come from the application's settings, read
 * again at each drawing.
 */
#include "screens/account/splash_scene.h"

#include "app/image_fitting.h"
#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/sign_in_params.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

const QString keyValidVersion = QStringLiteral("validVersion");

} // namespace

SplashScene::SplashScene(const ScreenContext &context)
    : ScreenScene(context)
{
}

void SplashScene::willShow(const SceneEvent &event)
{
    // Kept in a member because shown ignores its event. Without the key the value is invalid and
    // toBool gives false, which leaves the decision to the state's validVersion.
    m_validVersionParam = event.params.value(keyValidVersion).toBool();
}

void SplashScene::shown(const SceneEvent &)
{
    AppState &app = application().state();
    app.user.clear();
    draw();
    if (m_validVersionParam || app.validVersion)
        callbacks().later(signInDelayMs, [this] { openSignIn(); });
    // The measures and the origin are brought up to date first, so that the redraw does not lay
    // out with those of the previous orientation.
    callbacks().onOrientationChange([this] {
        AppState &state = application().state();
        adaptMeasures(state);
        setCoordinatesOrigin(state, application().shell().screen());
        draw();
    });
}

// Runs from the timer, so the settings count as they stand when it fires, not as they were when
// the splash showed.
void SplashScene::openSignIn()
{
    AppState &app = application().state();
    // The sign-in form shows when the edition demands it; otherwise the overlay signs in
    // silently with remembered credentials or goes on anonymously.
    if (!app.settings.identification)
        app.user.clear();
    SignInParams params;
    params.amagarSN = app.settings.identification;
    engine().scenes().showOverlay(SceneNames::signIn,
                                  {SceneEffect::ZoomInOutFade, 250, params.toParams(), OverlayModality::Modal});
}

void SplashScene::draw()
{
    // The drawing is repeated at every turn, so the old objects go first; otherwise they would
    // pile up with the new ones.
    for (DisplayObject *child : view().children())
        child->removeSelf();
    const AppState &app = application().state();
    const Stage &stage = engine().stage();
    const QRectF screen = stage.screen();

    auto *background = new RectObject(&view(), screen.size());
    background->setAnchor(0, 0);
    background->setPos(screen.topLeft());
    background->setFillColor(UiStyle::color(app.settings.colorSplashBackground));

    // An empty setting puts the company name in place of the logo. Only the two paths tested below
    // draw an image; any other value leaves the space blank.
    const QString &logo = app.settings.logoEmpresa;
    if (logo.isEmpty()) {
        TextObject::Style style = UiStyle::text(app, 25, UiStyle::color(app.settings.colorBarra));
        style.fontFamily = app.fontBold;
        style.bold = true;
        style.alignment = Qt::AlignHCenter;
        auto *company = new TextObject(&view(), app.settings.nomEmpresa, style, screen.width() - 20);
        company->setAnchor(0.5, 0);
        company->setPos(stage.contentCenter().x(), stage.contentSize().height() / 4);
    } else if (logo == QLatin1String("images/logo.png") || logo == QLatin1String("images/logo.jpg")) {
        drawLogo();
    }

    const QString versionText =
        Lang::text(QStringLiteral("common_version")) + QStringLiteral(": ") + app.settings.appversion;
    auto *version =
        new TextObject(&view(), versionText, UiStyle::text(app, 12, UiStyle::color(app.settings.colorTxtVersion)));
    version->setAnchor(1, 1);
    version->setPos(screen.right() - 10, screen.bottom() - 20);
    // The setting is a percentage: 40 becomes an opacity of 0.4.
    version->setOpacity(app.settings.alphaTxtVersion / 100.0);
}

void SplashScene::drawLogo()
{
    const AppState &app = application().state();
    const Stage &stage = engine().stage();
    const QRectF screen = stage.screen();
    // The part of the screen that the content area, which starts at 0,0, also covers.
    const QRectF visible = screen.intersected(QRectF(QPointF(0, 0), stage.contentSize()));
    const ScreenMetrics &metrics = application().shell().screen().metrics();
    const QString file = engine().directories().filePath(Directories::Base::Resource, app.settings.logoEmpresa);
    const QSizeF fit = ImageFitting::sizeByMax(file, screen.size(), metrics);

    auto *image = new ImageObject(&view(), file);
    const QString align = app.settings.splashAlign;
    if (align == QLatin1String("FILL")) {
        // Width and height are set straight from the visible area, so the picture's own
        // proportions are not kept.
        image->setSize(visible.size());
        image->setAnchor(0.5, 0);
        image->setPos(stage.safeArea().center().x(), screen.top());
    } else if (align == QLatin1String("CONTAIN")) {
        image->setSize(fit);
        image->setPos(screen.center());
    } else if (align == QLatin1String("COVER")) {
        image->setSize(ImageFitting::sizeByMin(file, screen.size()));
        image->setPos(screen.center());
    } else if (align == QLatin1String("CENTER")) {
        image->setSize(fit / 1.2);
        image->setPos(screen.center());
    } else if (align == QLatin1String("BOTTOM")) {
        image->setSize(fit / 1.2);
        image->setAnchor(0.5, 1);
        image->setPos(screen.center().x(), visible.bottom());
    } else {
        // Centred 30 % down the visible height: no taller than 60 % of it, or a wide screen
        // would push its top off the screen.
        const QSizeF box(screen.width() / 1.2, std::min(fit.height() / 1.2, visible.height() * 0.6));
        // With a screen 600 high, all of it visible, and a fitted height of 600, the box is
        // min(500, 360) = 360 high. Centred at 30 %, which is 180, a logo of that height just
        // reaches the top edge.
        image->setSize(ImageFitting::sizeByMax(file, box, metrics));
        image->setPos(screen.center().x(), screen.top() + visible.height() * 0.3);
    }
}
