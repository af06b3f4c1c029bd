/*
 * Draws the home and turns taps and overlay answers into trips to other scenes. build and willShow
 * prepare the data and the view, showSteps adds the cart and the timers, and shown runs the
 * first-run prompts. A tap goes through headerTapped or itemTapped, then where needed through
 * passesGate, and ends in m_navigation, an overlay or the system's opener. Two flags tie the
 * overlays to their answers: m_awaitingAnswer for the search and settings panels,
 * m_homeOverlayOpen for the sign-in and the others. The view is never patched as a whole: rebuild
 * drops it and draws it again from the application's state.
 */
#include "screens/home/home_scene.h"

#include "app/log.h"
#include "app/screen_metrics.h"
#include "data/customer_switches.h"
#include "data/readers_documents.h"
#include "data/readers_home.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/system_opener.h"
#include "engine/widgets/button.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/about_params.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/shell.h"
#include "screens/home/policies_marker.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "startup/sign_out.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/sign_in_gate.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <utility>

namespace {

QVariantMap catalogueParams(const QString &filter, const QString &value)
{
    CatalogueParams params;
    params.tipofiltro = filter;
    params.valor = value;
    return params.toParams();
}

// "P", "F" or "A" for the rows of a history separated by kind of document ("docshistoryP", ...).
QString separatedHistoryKind(const QString &type)
{
    // "docshistoryP" gives "P". Anything else, plain "docshistory" included, gives an empty
    // string, which resumeSettings takes as no match.
    for (const QString &kind : {QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("A")})
        if (type == QStringLiteral("docshistory") + kind)
            return kind;
    return {};
}

} // namespace

// Members are built in the order the class declares them: m_busy must stay before m_navigation and
// m_tour before m_prompts, because the later one receives the earlier. The lambdas capture this,
// so they must not be called once the scene is gone.
HomeScene::HomeScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
    , m_navigation(context.app.engine(), callbacks(), m_busy)
    , m_actions(context, callbacks())
    , m_body(context.app.engine(), callbacks(), context.app.state(),
             [this](const HomeItem &item, HomeLinks::Item kind) { itemTapped(item, kind); })
    , m_tour(context.app.engine(), context.app.state())
    , m_prompts(context.app.engine(), callbacks(), context.app.state(), m_tour,
                {[this] { m_busy.handle(false); }, [this] { openAbout(); },
                 [this] {
                     // Signed in meanwhile: nothing to ask any more.
                     if (passesGate())
                         startTour();
                 },
                 [this] { startTour(); }})
{
}

// Lifecycle.

void HomeScene::build(const SceneEvent &)
{
    AppState &app = application().state();
    app.categoryFilter.clear();
    noteOrientation();
    // With the measures the show would adapt anyway, the first show keeps this drawing rather
    // than reading the banners and drawing every picture a second time.
    adaptMeasures(app);
    engine().scenes().removeHiddenScenes();
    // Read before drawing, since drawView hands m_highlights to the body and does not read them
    // itself.
    readHighlights();
    drawView();
    m_drawnByBuild = true;
}

void HomeScene::willShow(const SceneEvent &)
{
    AppState &app = application().state();
    app.categoryFilter.clear();
    SceneManager &scenes = engine().scenes();
    scenes.removeScene(SceneNames::cart);
    scenes.removeScene(SceneNames::splash);
    // The scene the user came from is dropped. The comparison with name() keeps the home from
    // removing itself when it is its own predecessor.
    const QString previous = scenes.previousSceneName();
    if (!previous.isEmpty() && previous != name())
        scenes.removeScene(previous);
    // With no carousel drawn, for example after releaseImages, the highlights in memory may be out
    // of date and are read again before the rebuild below.
    if (!m_body.hasCarousel() && app.existHighlights)
        readHighlights();
    noteOrientation();
    adaptMeasures(app);
    // The flag is spent here: the show right after build keeps that drawing, and later shows
    // rebuild. In both cases the cart is still missing, and showSteps draws it.
    if (!std::exchange(m_drawnByBuild, false))
        rebuild();
    showSteps();
}

void HomeScene::shown(const SceneEvent &)
{
    // Runs at every show, so it is up to the prompts to decide whether anything is left to ask.
    m_prompts.run();
}

void HomeScene::willHide()
{
    m_navigation.cancel(); // a trip still waiting goes nowhere now, and takes its indicator
    noteOrientation();
    // The data-update check that the last show scheduled does not depend on the home staying:
    // leaving for another scene within the half second runs it at once rather than dropping it
    // with the home's timers. Drawn again in place, the show schedules it anew; a home that is
    // removed goes without it.
    if (m_checkTimer && engine().scenes().currentSceneName() != name())
        application().resumeCheck().checkDataUpdate();
    // Forgets the id, so the next showSteps does not try to cancel a timer from an earlier show.
    m_checkTimer = 0;
}

// Leaving for the sign-in drops the wait of the sign-out's indicator with the home's other
// timers: the indicator goes once the home is off screen.
void HomeScene::hidden()
{
    // The flag limits this to the sign-out's own indicator, and clearing it in the same step keeps
    // the indicator from being dismissed twice.
    if (std::exchange(m_signOutBusy, false))
        m_busy.handle(false);
}

void HomeScene::tearDown()
{
    m_tour.clearMarks();
    m_body.drop();
}

void HomeScene::noteOrientation()
{
    const bool landscape = engine().stage().orientation() == Orientation::Landscape;
    application().state().lastOrientation = landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

void HomeScene::screenResized()
{
    AppState &app = application().state();
    noteOrientation();
    adaptMeasures(app);
    // The header's layout and the body depend on the measures, so these are adapted first and
    // everything is then drawn anew.
    rebuild();
    showSteps();
    // rebuild has cleared the tour's marks, so a running tour is drawn again over the new button
    // positions. It is left undrawn while an overlay opened by the home is flagged as open.
    if (m_tour.isActive() && !m_homeOverlayOpen)
        m_tour.redraw(view(), tourHeader());
}

// Drawing.

void HomeScene::readHighlights()
{
    m_highlights = HomeReaders::readHighlights(application().state(), application().data());
}

void HomeScene::drawView()
{
    const AppState &app = application().state();
    const Stage &stage = engine().stage();
    const QRectF safe = stage.safeArea();
    drawHeader();

    BannerSelection selection = BannerSelection::All;
    // The habitual setting wins over the one that hides empty banners, but only for a signed-in
    // customer. Without a user it falls through to the second test.
    if (app.settings.filtrarSiemprePorHabituales && !app.user.isEmpty())
        selection = BannerSelection::WithHabitualArticles;
    else if (app.settings.ocultarBannersVacios)
        selection = BannerSelection::WithArticles;
    QList<HomeItem> banners = HomeReaders::readBanners(app, application().data(), selection);
    // The body starts one unit below the bar and runs to the bottom of the safe area: with a safe
    // top of 20 and a bar of 50 it starts at 71.
    const double top = safe.top() + app.barHeight + 1;
    const QRectF area(safe.left(), top, safe.width(), safe.bottom() - top);
    m_body.build(view(), area, app.existHighlights, m_highlights, std::move(banners), HomeBody::columnsFor(stage, app));
}

void HomeScene::drawHeader()
{
    const AppState &app = application().state();
    const QRectF safe = engine().stage().safeArea();
    // The background, the bar and the area buttons hang from this group, so rebuild can take them
    // away by removing it alone. The cart and its badge hang from the view and are removed on
    // their own.
    auto *header = new GroupObject(&view());
    m_header = header;
    auto *background = new RectObject(header, safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    TitleBar::addBar(*header, QRectF(safe.topLeft(), QSizeF(safe.width(), app.barHeight)));

    m_layout =
        HomeHeader::layOut(HomeHeader::buttonIds(app, application().data()), safe, app.barHeight, app.buttonSize);
    // A copy, so that the user button can be drawn in the same loop while m_layout.buttons keeps
    // just the area buttons, as tourHeader needs them.
    QList<std::pair<QString, QRectF>> buttons = m_layout.buttons;
    buttons.append({HomeHeader::user, m_layout.user});
    for (const auto &button : buttons) {
        // Copied because the handler outlives this list: a reference to button would dangle by the
        // time of the tap.
        const QString id = button.first;
        new IconButton(header, engine(), button.second, {.id = id, .image = HomeHeader::icon(app, id)},
                       [this, id] { headerTapped(id); });
    }
}

// AddCarrito: the cart in its step, with its badge while a customer has lines in it.
void HomeScene::drawCart()
{
    const AppState &app = application().state();
    // The old cart and badge go first, so the method can be called again at any time to bring the
    // count up to date without stacking a second cart.
    if (m_cart)
        m_cart->removeSelf();
    if (m_badge)
        m_badge->removeSelf();
    m_cart = nullptr;
    // Cleared even if no new badge follows, since showsBadge and badgeText judge by this pointer.
    m_badge = nullptr;
    const auto picture = [this, &app](const QString &id) {
        // The plain ButtonObject is given a full file path, whereas IconButton takes the resource
        // name.
        return engine().directories().filePath(Directories::Base::Resource, HomeHeader::icon(app, id));
    };
    m_cart = new IconButton(&view(), engine(), m_layout.cart,
                            {.id = HomeHeader::carro, .image = HomeHeader::icon(app, HomeHeader::carro)},
                            [this] { headerTapped(HomeHeader::carro); });
    if (HomeHeader::showsBadge(app, application().data())) {
        ButtonObject::Options badge;
        badge.id = HomeHeader::globoCarro;
        badge.size = m_layout.badge.size();
        badge.defaultImage = picture(HomeHeader::globoCarro);
        // Counts the lines of the cart: three lines show 3, whatever each of them holds.
        badge.label = QString::number(application().data().cartLines.size());
        badge.labelStyle = UiStyle::text(app, 9, Qt::white);
        badge.overLabelColor = Qt::white;
        m_badge = new ButtonObject(&view(), badge);
        // Placed by the centre of its rectangle, unlike the background, which is anchored at its
        // top left corner.
        m_badge->setPos(m_layout.badge.center());
        // The badge covers part of the cart, so its taps are passed on too. headerTapped treats
        // globoCarro and carro alike.
        m_badge->setReleaseHandler([this](ButtonObject &tapped) { headerTapped(tapped.id()); });
    }
    m_cartDrawn = true;
}

QString HomeScene::badgeText() const
{
    return m_badge ? m_badge->label() : QString();
}

void HomeScene::rebuild()
{
    // The marks belong to the old header's positions, so they go before it does. An active tour
    // has to be redrawn by the caller, as screenResized does.
    m_tour.clearMarks();
    if (m_header)
        m_header->removeSelf();
    if (m_cart)
        m_cart->removeSelf();
    if (m_badge)
        m_badge->removeSelf();
    m_header = nullptr;
    m_cart = nullptr;
    m_badge = nullptr;
    m_body.drop();
    drawView();
    // drawView does not draw the cart. With the flag lowered the next showSteps does it; a caller
    // that skips showSteps must call drawCart itself.
    m_cartDrawn = false;
}

// onShow: the cart, the carousel's timer anew and, half a second later, the check for new data.
void HomeScene::showSteps()
{
    if (!m_cartDrawn)
        drawCart();
    // Stopped in any case, so that without highlights no timer from an earlier show keeps running.
    m_body.stopTimer();
    if (application().state().existHighlights)
        m_body.restartTimer();
    // A waiting check is replaced, not doubled: a show at 0 ms and a resize at 300 ms give a
    // single check at 800 ms.
    if (m_checkTimer)
        callbacks().cancel(m_checkTimer);
    m_checkTimer = callbacks().later(dataCheckDelayMs, [this] {
        // Cleared before the check runs, so that willHide does not take it for one still waiting
        // and run it again.
        m_checkTimer = 0;
        application().resumeCheck().checkDataUpdate();
    });
}

void HomeScene::releaseImages()
{
    if (m_body.hasCarousel())
        m_body.drop();
}

// Answers of the overlays.

void HomeScene::validateUser(const QVariantMap &)
{
    // Highlights, buttons, banners and badge can all depend on who is signed in, so everything is
    // read and drawn again before any tour starts over it.
    readHighlights();
    rebuild();
    showSteps();
    m_homeOverlayOpen = false;
    // A tour held back until now starts only if the policies are accepted. Either way the pending
    // mark is dropped below, so a later answer does not start it.
    if (m_tour.isPending() && PoliciesMarker::accepted(engine().directories()))
        startTour();
    m_tour.setPending(false);
}

void HomeScene::popupSelect(const std::optional<PopupResult> &)
{
    // What was chosen does not matter here: any answer, even an empty one, means that the overlay
    // has closed.
    m_homeOverlayOpen = false;
}

void HomeScene::resumeSearch(const std::optional<SearchResult> &result)
{
    // Cleared before looking at the result, so a panel closed without a choice also lets the next
    // tap open it again.
    m_awaitingAnswer = false;
    if (!result)
        return;
    const QString &type = result->tipofiltro;
    // The category is taken from the state's categoryFilter and not from the answer's valor, so it
    // must be set there before the answer arrives. The other two carry their value in valor, and
    // "marca" is renamed to the catalogue's "filtromarca".
    if (type == QLatin1String("categoria"))
        openCatalogue(QStringLiteral("categoria"), application().state().categoryFilter);
    else if (type == QLatin1String("marca"))
        openCatalogue(QStringLiteral("filtromarca"), result->valor.value_or(QString()));
    else if (type == QLatin1String("buscar"))
        openCatalogue(QStringLiteral("buscar"), result->valor.value_or(QString()));
}

void HomeScene::resumeSettings(const std::optional<SettingsResult> &result)
{
    m_awaitingAnswer = false;
    if (!result)
        return;
    const QString &type = result->tipo;
    const EditionSettings &settings = application().state().settings;
    // The second halves are references into the live settings, so the table is good only within
    // this call.
    const std::pair<const char *, const QString &> webRows[] = {
        {"catalogo", settings.urlCatalogo}, {"manual", settings.urlManual},   {"facebook", settings.urlFacebook},
        {"twitter", settings.urlTwitter},   {"youtube", settings.urlYoutube}, {"instagram", settings.urlInstagram},
        {"linkedin", settings.urlLinkedin},
    };
    for (const auto &[row, address] : webRows) {
        if (type == QLatin1String(row)) {
            openWebAddress(address);
            // The row is settled even when its address is empty or refused: openWebAddress then
            // just logs it.
            return;
        }
    }
    const QVariantMap hidingSignIn{{QStringLiteral("amagarSN"), true}};
    // The type is compared before passesGate in each condition, because the gate may bring up the
    // sign-in and must run only for the chosen row. When it refuses, no later branch matches and
    // nothing else happens.
    if (type == QLatin1String("exit"))
        signOut();
    else if (type == QLatin1String("identify"))
        passesGate();
    else if (type == QLatin1String("query"))
        m_actions.runServerQuery(result->codi, [this] { m_homeOverlayOpen = true; });
    else if (type == QLatin1String("newsletter"))
        m_actions.subscribeToNewsletter();
    else if (type == QLatin1String("misdatos") && passesGate())
        goTo(SceneNames::customerData, {}, 0, false);
    else if (type == QLatin1String("docshistory"))
        openHistory({});
    else if (const QString kind = separatedHistoryKind(type); !kind.isEmpty())
        openHistory(kind);
    else if (type == QLatin1String("cobros"))
        openReceipts();
    else if (type == QLatin1String("copiar") && passesGate())
        copyLastOrder();
    else if (type == QLatin1String("consultas") && passesGate())
        goTo(SceneNames::queries, {}, 0, false);
    else if (type == QLatin1String("contacto"))
        goTo(SceneNames::contact, {}, 0, false);
    else if (type == QLatin1String("about"))
        openAbout();
    else if (type == QLatin1String("pregunta"))
        openOverlay(SceneNames::questionForm, hidingSignIn);
    else if (type == QLatin1String("idioma"))
        openOverlay(SceneNames::languageSelector, hidingSignIn);
}

// Header.

bool HomeScene::headerAcceptsTaps() const
{
    return !m_tour.isActive();
}

void HomeScene::headerTapped(const QString &id)
{
    if (!headerAcceptsTaps())
        return;
    AppState &app = application().state();
    if (id == HomeHeader::config || id == HomeHeader::user) {
        toggleOverlay(id);
    } else if (id == HomeHeader::habituales) {
        if (!passesGate())
            return;
        // Set after the gate, so a refused tap leaves the filter as it was. Coupons turn it off in
        // the same way, while favourites and promotions do not touch it.
        app.habitualFilter = true;
        goTo(SceneNames::catalogue, catalogueParams(QStringLiteral("habituales"), {}), headerDelayMs, true);
    } else if (id == HomeHeader::favorito) {
        if (passesGate())
            goTo(SceneNames::catalogue, catalogueParams(QStringLiteral("favoritos"), {}), headerDelayMs, false);
    } else if (id == HomeHeader::cupones) {
        if (!passesGate())
            return;
        app.habitualFilter = false;
        goTo(SceneNames::couponList, {}, headerDelayMs, true);
    } else if (id == HomeHeader::promociones) {
        if (passesGate())
            goTo(SceneNames::catalogue, catalogueParams(QStringLiteral("promociones"), {}), headerDelayMs, false);
    } else if (id == HomeHeader::doccom) {
        goTo(SceneNames::commercialDocuments, {}, 0, false);
    } else if (id == HomeHeader::carro || id == HomeHeader::globoCarro) {
        if (passesGate())
            goTo(SceneNames::cart, {}, 0, false);
    }
}

void HomeScene::toggleOverlay(const QString &id)
{
    if (m_awaitingAnswer) {
        m_awaitingAnswer = false;
        return;
    }
    const AppState &app = application().state();
    bool opened = false;
    if (id == HomeHeader::config) {
        // The bar replaces the panel when the whole catalogue is closed to the user and the
        // habitual filter is on, the same pair of conditions under which buttonIds still offers
        // the search button.
        const bool bar = app.settings.ocultarAccesoCatalogoEntero && app.habitualFilter;
        // The panel opens on the filter set as default, with no value chosen beforehand.
        const SearchPanelParams params{app.settings.filtroDefectoCategoria, std::nullopt};
        opened = engine().scenes().showOverlay(
            bar ? SceneNames::searchBar : SceneNames::searchPanel,
            {SceneEffect::SlideRight, overlaySlideMs, params.toParams(), OverlayModality::NotModal});
    } else {
        opened = engine().scenes().showOverlay(SceneNames::sideMenu,
                                               {SceneEffect::SlideLeft, overlaySlideMs, {}, OverlayModality::Modal});
    }
    // Only an overlay that opened answers; a flag without one would swallow the next tap.
    m_awaitingAnswer = opened;
}

// More than a question: a refusal marks an overlay as open and changes the state, so call it only
// when the user really wants the area. The caller then gives up its trip, and validateUser does
// not take it up again: the customer has to choose the area once more.
bool HomeScene::passesGate()
{
    AppState &app = application().state();
    if (SignInGate::passes(engine(), app))
        return true;
    m_homeOverlayOpen = true;
    // The sign-in has been offered: the first-run question does not invite again this run.
    app.offerSignIn = false;
    return false;
}

void HomeScene::goTo(const QString &scene, const QVariantMap &params, int delayMs, bool busy)
{
    // delayMs is the wait before the trip, while the slide itself lasts headerDelayMs, whatever
    // the wait.
    m_navigation.go({scene, params, delayMs, SceneEffect::SlideLeft, headerDelayMs, busy});
}

// Highlights and banners.

void HomeScene::itemTapped(const HomeItem &item, HomeLinks::Item kind)
{
    // Recorded before the link is worked out, so taps that lead nowhere are counted as well.
    application().recordUsage(
        QString(), kind == HomeLinks::Item::Highlight ? QStringLiteral("HIG") : QStringLiteral("DES"), item.codigo);
    const HomeLinks::Link link = HomeLinks::linkOf(item, kind);
    switch (link.action) {
    case HomeLinks::Action::OpenWeb:
        if (const QUrl url = HomeLinks::webAddress(link.value); url.isValid())
            engine().opener().open(url);
        else
            AppLog::debugPrint(QStringLiteral("home"), QStringLiteral("itemTapped"),
                               QStringLiteral("not a web address: ") + link.value);
        return;
    case HomeLinks::Action::Filter:
        toFilter(link.filter, link.value);
        return;
    case HomeLinks::Action::Habitual:
        // The filter is "habituales" with an empty value, so toFilter passes straight on to the
        // catalogue.
        if (passesGate())
            toFilter(link.filter, link.value);
        return;
    case HomeLinks::Action::Nothing:
        return;
    case HomeLinks::Action::PlainCatalogue:
        m_navigation.go({SceneNames::catalogue, {}, 0, SceneEffect::SlideLeft, filterSlideMs, false});
        return;
    }
}

// ToFilter: a category with subcategories opens the category search at it; anything else the
// catalogue filtered.
void HomeScene::toFilter(const QString &filter, const QString &value)
{
    AppState &app = application().state();
    if (filter == QLatin1String("categoria")) {
        // The setting is tested first, so the data is searched for subcategories only where the
        // search panel could open.
        if (app.settings.menuToSearch && HomeReaders::categoryHasSubcategories(app, application().data(), value)) {
            app.selectedCategory = value;
            const SearchPanelParams params{QStringLiteral("producte"), value};
            // The same flag as in toggleOverlay: resumeSearch clears it, and until then a tap on
            // the search or user button only clears it. If the overlay did not open it stays
            // false.
            m_awaitingAnswer = engine().scenes().showOverlay(
                SceneNames::searchPanel,
                {SceneEffect::SlideRight, overlaySlideMs, params.toParams(), OverlayModality::NotModal});
            return;
        }
        // Kept in the state besides the parameter. The home clears it at its next build or show.
        app.categoryFilter = value;
    }
    openCatalogue(filter, value);
}

void HomeScene::openCatalogue(const QString &filter, const QString &value)
{
    // Waits 300 ms with the busy indicator, then slides for 250 ms. If the home hides during the
    // wait, willHide cancels the trip.
    m_navigation.go({SceneNames::catalogue, catalogueParams(filter, value), filterDelayMs, SceneEffect::SlideLeft,
                     filterSlideMs, true});
}

// The history, the receipts and the sign-out of the settings' answers.

void HomeScene::openHistory(const QString &kind)
{
    if (!passesGate())
        return;
    AppState &app = application().state();
    DataState &data = application().data();
    // Documents already in memory are used as they are; only an empty list is read.
    if (data.historyDocuments.isEmpty())
        readHistory(app, data);
    // Still empty during a download means the documents may be on their way, so a notice is shown
    // in place of an empty list. With no download running the scene opens even if empty.
    if (data.historyDocuments.isEmpty() && app.downloading) {
        callbacks().ask({Lang::text(QStringLiteral("common_document_history")),
                         Lang::text(QStringLiteral("document_import_in_progress")),
                         {Lang::text(QStringLiteral("action_accept"))}});
        return;
    }
    // The parameter is left out when no kind was chosen, rather than sent empty.
    const QVariantMap params = kind.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("tipo"), kind}};
    goTo(SceneNames::documentHistory, params, 0, false);
}

void HomeScene::openReceipts()
{
    if (!passesGate())
        return;
    AppState &app = application().state();
    DataState &data = application().data();
    // The same steps as in openHistory: gate, read if empty, and a notice in place of the scene
    // while a download may still bring receipts.
    if (data.receipts.isEmpty())
        readReceipts(app, data);
    if (data.receipts.isEmpty() && app.downloading) {
        callbacks().ask({Lang::text(QStringLiteral("document_type_receipt")),
                         Lang::text(QStringLiteral("document_type_receipt_import_in_progress")),
                         {Lang::text(QStringLiteral("action_accept"))}});
        return;
    }
    goTo(SceneNames::receipts, {}, 0, false);
}

// Only web addresses open: a link from the configuration that is empty or is not one does
// nothing.
void HomeScene::openWebAddress(const QString &address)
{
    if (const QUrl url = HomeLinks::webAddress(address); url.isValid())
        engine().opener().open(url);
    else
        AppLog::debugPrint(QStringLiteral("home"), QStringLiteral("resumeSettings"),
                           QStringLiteral("not a web address: ") + address);
}

void HomeScene::openOverlay(const QString &overlay, const QVariantMap &params)
{
    // The flag goes up only for an overlay that did open. Otherwise no answer would come to lower
    // it, and screenResized would stop redrawing the tour.
    if (engine().scenes().showOverlay(overlay,
                                      {SceneEffect::ZoomInOutFade, overlayZoomMs, params, OverlayModality::Modal}))
        m_homeOverlayOpen = true;
}

// The information starts from a clean stack: whatever scenes were left hidden go first.
void HomeScene::openAbout()
{
    engine().scenes().removeHiddenScenes();
    goTo(SceneNames::aboutPanes, AboutParams().toParams(), 0, false);
}

void HomeScene::copyLastOrder()
{
    // When the copy reports failure the home stays as it is. The gate has already been passed in
    // resumeSettings.
    if (!m_actions.copyLastOrder())
        return;
    SceneManager &scenes = engine().scenes();
    scenes.removeHiddenScenes();
    // Goes at once, without the wait and the indicator of m_navigation.
    scenes.gotoScene(SceneNames::cart, {SceneEffect::Fade, cartFadeMs, {}});
}

void HomeScene::signOut()
{
    SceneManager &scenes = engine().scenes();
    scenes.removeScene(SceneNames::splash);
    m_busy.show();
    SignOut::run(application());
    // Drawn from the state that the sign-out leaves, so the badge is right even while the home is
    // sliding away.
    drawCart();
    // Raised before the wait starts: if the home goes off screen within the 200 ms, hidden takes
    // the indicator away in place of the timer.
    m_signOutBusy = true;
    callbacks().later(signOutBusyMs, [this] {
        m_signOutBusy = false;
        m_busy.handle(false);
    });
    // Where identification is required the user goes back to the splash scene and this view is
    // left alone, since willShow draws it anew on return.
    if (application().state().settings.identification) {
        scenes.gotoScene(SceneNames::splash, {SceneEffect::SlideUp, headerDelayMs, {}});
        return;
    }
    // The home stays on screen, so its buttons and banners are drawn again for nobody signed in.
    // rebuild removes the cart drawn above, hence the second drawCart.
    rebuild();
    drawCart();
}

// The help tour.

HelpTour::Header HomeScene::tourHeader() const
{
    // Uses the layout of the last drawHeader, so it describes the screen only once the view has
    // been drawn with the current measures.
    const QRectF safe = engine().stage().safeArea();
    const double bar = application().state().barHeight;
    return {QRectF(safe.left(), safe.top(), safe.width(), bar), m_layout.buttons, m_layout.cart, m_layout.user};
}

void HomeScene::startTour()
{
    m_tour.start(view(), tourHeader());
}
