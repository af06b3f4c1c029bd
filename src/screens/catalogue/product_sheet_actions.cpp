/*
 * Carries out what the product sheet's controls ask for: overlays, the favourite mark, sharing,
 * the sale and the online stock. An overlay is opened through the scene manager, and its result
 * comes back later in selectionAnswered or saleAnswered; m_overlayOpen remembers the time between.
 * The article's details are read from m_state, where a refreshed stock is also written, and the
 * hooks make the sheet redraw its rows or leave. start has to run before a stock query, which is
 * sent with the m_queries object that start makes and end destroys.
 */
#include "screens/catalogue/product_sheet_actions.h"

#include "data/article_lookups.h"
#include "data/customer_switches.h"
#include "data/favourite_marks.h"
#include "data/product_sheet_reads.h"
#include "data/remote_query/online_queries.h"
#include "data/remote_query/query_replies.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "sales/coupon_application.h"
#include "sales/sheet_sale.h"
#include "screens/catalogue/product_sheet_mail.h"
#include "startup/application.h"
#include "ui/activity_indicator.h"
#include "ui/screen_callbacks.h"
#include "ui/screen_context.h"
#include "ui/sign_in_gate.h"

#include <utility>

ProductSheetActions::ProductSheetActions(const ScreenContext &context, const ScreenCallbacks &callbacks,
                                         SceneBusyIndicator &busy, ProductSheetState &state, Hooks hooks)
    : m_app(context.app)
    , m_indicator(context.busy)
    , m_callbacks(callbacks)
    , m_busy(busy)
    , m_state(state)
    , m_hooks(std::move(hooks))
{
}

ProductSheetActions::~ProductSheetActions() = default;

AppState &ProductSheetActions::app() const
{
    return m_app.state();
}

DataState &ProductSheetActions::data() const
{
    return m_app.data();
}

Engine &ProductSheetActions::engine() const
{
    return m_app.engine();
}

void ProductSheetActions::start()
{
    m_queries = std::make_unique<QObject>();
}

void ProductSheetActions::end()
{
    m_queries.reset();
}

// --- the overlays ---

// While an overlay of the sheet is open, a touch on a control that opens one only closes the
// question of which is open.
bool ProductSheetActions::overlayTouchSwallowed()
{
    if (!m_overlayOpen)
        return false;
    // The swallowed touch clears the flag itself, so the next one opens an overlay even if no
    // answer ever came.
    m_overlayOpen = false;
    return true;
}

void ProductSheetActions::openOptions()
{
    if (overlayTouchSwallowed())
        return;
    PopupParams params;
    // The answer is recognised by this same text in selectionAnswered, so the two must stay alike.
    params.tipo = QStringLiteral("optionsficha");
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, overlayMs, params.toParams(), OverlayModality::Modal});
    m_overlayOpen = true;
}

void ProductSheetActions::openPriceTiers()
{
    // The sign-in gate is asked first: when it refuses, the flag of the open overlay stays as it
    // was.
    if (!SignInGate::passes(engine(), app()) || overlayTouchSwallowed())
        return;
    PopupParams params;
    params.tipo = QStringLiteral("infopreus");
    params.filtro1 = m_state.code;
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, overlayMs, params.toParams(), OverlayModality::Modal});
    m_overlayOpen = true;
}

void ProductSheetActions::openPromotions()
{
    PopupParams params;
    params.tipo = QStringLiteral("promos");
    params.filtro = m_state.code;
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, overlayMs, params.toParams(), OverlayModality::Modal});
}

void ProductSheetActions::selectionAnswered(const std::optional<PopupResult> &result)
{
    // The flag falls for an empty answer too; otherwise the next touch on a control would be
    // swallowed.
    m_overlayOpen = false;
    if (result && result->tipo == QLatin1String("optionsficha"))
        share();
}

void ProductSheetActions::alert(const QString &titleKey, const QString &messageKey)
{
    m_callbacks.ask({Lang::text(titleKey), Lang::text(messageKey), {Lang::text(QStringLiteral("action_accept"))}});
}

// --- favourite and share ---

bool ProductSheetActions::readFavourite()
{
    m_favourite = FavouriteMarks::isFavourite(app(), data(), m_state.code);
    return m_favourite;
}

void ProductSheetActions::toggleFavourite()
{
    // This flips the remembered mark without reading the stored one, so readFavourite must have
    // run for this article first.
    m_favourite = !m_favourite;
    if (m_favourite) {
        FavouriteMarks::mark(app(), data(), m_state.code, m_state.description);
        alert(QStringLiteral("common_favorites"), QStringLiteral("product_added_on_favorites"));
    } else {
        FavouriteMarks::unmark(app(), data(), m_state.code);
    }
    // The redraw comes after the mark is stored, so rows that read it again find the new state.
    m_hooks.redrawRows();
}

void ProductSheetActions::share()
{
    const MailMessage message = ProductSheetMail::message(m_state, engine().directories(), app().settings.nomEmpresa);
    switch (engine().mail().compose(message)) {
    // An opened message needs no word from the sheet; the two failures each get their own alert.
    case MailOutcome::Opened:
        return;
    case MailOutcome::NoMailProgram:
        alert(QStringLiteral("common_share"), QStringLiteral("error_no_mail_program"));
        return;
    case MailOutcome::NotPrepared:
        alert(QStringLiteral("common_share"), QStringLiteral("error_mail_not_prepared"));
        return;
    }
}

// --- the sale ---

// The article may be sold from the sheet: a sale is allowed by the opener, its stock (as last
// refreshed) where sales without stock are blocked, and its agreed price where sales ask for one.
bool ProductSheetActions::addButtonShown() const
{
    const EditionSettings &settings = app().settings;
    // Each setting only adds a condition: with bloquearVentaSinStock on, a stock of 0 hides the
    // button and 1 shows it, while with it off the stock is not looked at. Without a row there is
    // no button at all.
    return m_state.addAllowed && m_state.row && (!settings.bloquearVentaSinStock || m_state.stock > 0)
        && (!settings.ventaSiConcertado || m_state.agreedPrice);
}

void ProductSheetActions::addToCart()
{
    if (!SignInGate::passes(engine(), app()) || overlayTouchSwallowed())
        return;
    const EditionSettings &settings = app().settings;
    // The settings are tested before the lookup, so the database is asked only when both are on.
    // An article with variant rows is then refused before the popup opens.
    if (settings.conVariantes && settings.bloquearListVariants
        && ArticleLookups::hasVariantRows(data().dbConn, m_state.code)) {
        alert(QStringLiteral("error_product_not_available"), QStringLiteral("error_product_not_available_description"));
        return;
    }
    SaleParams params;
    params.codi = m_state.code;
    params.preu = m_state.price;
    params.unidadmedida = m_state.saleUnit;
    params.bajoPedido = m_state.onDemand;
    // The popup gets the same cart line that saleAnswered later hands to SheetSale::apply with the
    // result.
    params.rowid = m_state.cartLine;
    engine().scenes().showOverlay(SceneNames::salePopup,
                                  {SceneEffect::SlideUp, overlayMs, params.toParams(), OverlayModality::Modal});
    m_overlayOpen = true;
}

void ProductSheetActions::saleAnswered(const std::optional<SaleResult> &result)
{
    // Cleared before the early returns, so a cancelled or refused sale does not cost the next
    // touch.
    m_overlayOpen = false;
    if (!result)
        return;
    // A sale that cannot be applied keeps the user on the sheet with an alert; only an applied one
    // reaches the coupons and leaves.
    if (!SheetSale::apply(m_app.sales(), {m_state.code, m_state.cartLine}, *result)) {
        alert(QStringLiteral("error_product_not_available"), QStringLiteral("error_product_not_available_description"));
        return;
    }
    // The coupons are refreshed once the sale has been applied, and before the sheet is left.
    if (shouldShowCoupons(app(), data()))
        static_cast<void>(CouponApplication::updateApplied(m_app.coupons())); // a refresh: nothing to tell
    m_hooks.leaveAfterSale();
}

// --- the online stock ---

void ProductSheetActions::askStockUpdate()
{
    // Without a configured host there is nobody to ask, so the question is not put either.
    if (app().settings.hostNdController.isEmpty())
        return;
    const Alert question{Lang::text(QStringLiteral("product_detail_stock")),
                         Lang::text(QStringLiteral("request_stock_update")),
                         {Lang::text(QStringLiteral("action_cancel")), Lang::text(QStringLiteral("action_accept"))}};
    m_callbacks.ask(question, [this](int button) {
        // Buttons are numbered from 0 in the order listed above: 0 cancels, 1 accepts.
        if (button == 1)
            refreshStock();
    });
}

void ProductSheetActions::refreshStock()
{
    const OnlineQueryRequest request =
        OnlineQueries::stock(app().settings, m_state.code, app().user, OnlineQueries::StockCheck::ProductSheet);
    m_busy.show();
    sendOnlineQuery(app(), request, m_queries.get(), m_callbacks.guarded([this](const OnlineQueryAnswer &answer) {
        // The indicator goes off before the answer is examined, so a failed query does not leave
        // it running.
        m_indicator.setBusyIndicator(false);
        // An unanswered query and a reply that holds no figure both become an empty value, leaving
        // stockAnswered a single failure case.
        const std::optional<double> stock =
            answer.isAnswered() ? QueryReplies::stockQuantity(answer.lastLine()) : std::nullopt;
        stockAnswered(stock);
    }));
}

// Only a figure is news: a failed query, an empty reply or one that is no stock figure leaves
// the stock as it was and says the update failed.
void ProductSheetActions::stockAnswered(std::optional<double> stock)
{
    if (!stock) {
        alert(QStringLiteral("product_detail_stock"), QStringLiteral("error_unable_to_update"));
        return;
    }
    // The sheet's state and the stored stock are both updated before the redraw, so addButtonShown
    // judges by the new figure: where sales without stock are blocked, going from 0 to 5 can bring
    // the button back.
    m_state.stock = *stock;
    ProductSheetReads::storeStock(app(), data(), m_state.code, *stock);
    m_hooks.redrawRows();
    alert(QStringLiteral("product_detail_stock"), QStringLiteral("stock_updated"));
}
