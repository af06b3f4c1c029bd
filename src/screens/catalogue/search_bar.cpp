/*
 * Lays a search header over a dimmed stage and turns a typed text into a result for the opener.
 * The search button and the return key both go through SearchField, whose delayed callback, set in
 * the constructor, stores the result and then closes the overlay. The dimmed area, the bare header
 * and the back button lead to dismiss(), which empties the result before closing. reportResult()
 * reads what was stored, so the result has to be settled before close() is called.
 */
#include "screens/catalogue/search_bar.h"

#include "app/screen_metrics.h"
#include "data/user_stat.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/shell.h"
#include "screens/catalogue/catalogue_header.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/tap_area.h"
#include "ui/title_bar.h"

namespace {

constexpr double backCentreInset = 24;
constexpr double searchRightInset = 12;
constexpr double fieldGap = 12;

} // namespace

SearchBar::SearchBar(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Skip)
    , m_context(context)
    , m_field(context.app.engine(), context.app.state(), callbacks())
{
    m_field.setOnSearch([this](const QString &text) {
        // The callback comes after a delay, in which the bar may have been dismissed; a result
        // stored now would turn that into a search.
        if (isClosing())
            return;
        UserStat::record(app(), m_context.app.data(), QString(), QStringLiteral("SCH"), text,
                         m_context.app.startup().now());
        // The filter is shared app state: a category chosen earlier would otherwise stay set
        // beside the new text.
        app().categoryFilter.clear();
        m_result = SearchResult{QStringLiteral("buscar"), text};
        close(SceneEffect::SlideLeft, slideMs);
    });
}

void SearchBar::readParams(const QVariantMap &params)
{
    const SearchPanelParams bar = SearchPanelParams::fromParams(params);
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    app().overlayShown = true;
    if (bar.tipo == QLatin1String("producte")) {
        if (app().searchKind != QLatin1String("producte"))
            app().searchKind = QStringLiteral("producte");
    } else {
        app().searchKind = bar.tipo;
    }
    // The field is not drawn yet at this point or may not be; SearchField keeps the text and fills
    // it in when drawn.
    if (!app().searchText.isEmpty())
        m_field.setText(app().searchText);
}

void SearchBar::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    if (phase == ScenePhase::Will)
        m_field.focus();
}

void SearchBar::draw()
{
    const QRectF safe = engine().stage().safeArea();
    // Drawn from back to front: the dimmed area, the header over it, then buttons and field, which
    // thus get their touches before the areas that dismiss.
    TapArea::add(view(), safe, QColor::fromRgbF(0, 0, 0, 0.4f), [this] { dismiss(); });
    const QRectF header(safe.topLeft(), QSizeF(safe.width(), app().barHeight));
    TapArea::add(view(), header, Qt::white, [this] { dismiss(); });

    const double size = app().buttonSize;
    const QPointF backCentre(header.left() + backCentreInset, header.center().y());
    m_back = QRectF(backCentre - QPointF(size / 2, size / 2), QSizeF(size, size));
    TitleBar::addBack(view(), engine(), app(), backCentre, [this] { dismiss(); });
    const QPointF searchCentre(header.right() - searchRightInset - size / 2, header.center().y());
    m_search = QRectF(searchCentre - QPointF(size / 2, size / 2), QSizeF(size, size));
    new IconButton(&view(), engine(), IconButton::square(searchCentre, size),
                   {.image = QStringLiteral("images/search-64.png")}, [this] { m_field.startSearch(); });
    // With a header from 0 to 320 and buttons of 40, the back button ends at 44 and the search
    // button starts at 268, so the field runs from 56 to 256. The minimum of 20 keeps its width
    // positive on a very narrow header.
    const double left = m_back.right() + fieldGap;
    m_field.draw(
        view(), QRectF(left, header.top() + 4, std::max(20.0, m_search.left() - fieldGap - left), header.height() - 8));
}

void SearchBar::reportResult()
{
    if (!m_result)
        return;
    if (auto *receiver = parentAs<SearchReceiver>())
        receiver->resumeSearch(m_result);
}

void SearchBar::dropNativeWidgets()
{
    m_field.remove();
}

void SearchBar::dismiss()
{
    if (isClosing())
        return;
    m_result.reset();
    m_field.dropKeyboard();
    close(SceneEffect::SlideLeft, slideMs);
}
