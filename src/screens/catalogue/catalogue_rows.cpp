/*
 * Decides what a catalogue row draws and hands article rows to the drawer registered for the
 * current view. The dispatch looks at the row's params first, for the load-more and blank rows,
 * and then at the view and the articles. The plain drawer is the simplest of those drawers,
 * splitting the row into equal cells with two lines of text each.
 */
#include "screens/catalogue/catalogue_rows.h"

#include "app/app_state.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "screens/catalogue/catalogue_pages.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

constexpr double textInset = 10;

} // namespace

// `app` is kept as a reference, so it must outlive the drawer.
PlainArticleDrawer::PlainArticleDrawer(const AppState &app, ArticleTouch touch)
    : m_app(app)
    , m_touch(std::move(touch))
{
}

void PlainArticleDrawer::drawArticles(TableRow &row, const QList<const Article *> &articles)
{
    const QSizeF size = row.size();
    // The row is shared among the articles present, not among a fixed number of columns: 600 wide
    // with 3 articles gives cells of 200, texts 180 wide, starting at 10, 210 and 410. With 2
    // articles the cells grow to 300. The max keeps an empty list from dividing by zero.
    const double cellWidth = size.width() / std::max<qsizetype>(1, articles.size());
    for (qsizetype cell = 0; cell < articles.size(); ++cell) {
        const Article &article = *articles.at(cell);
        const double left = cell * cellWidth + textInset;
        const double width = cellWidth - 2 * textInset;
        const TextObject::Style descriptionStyle = UiStyle::text(m_app, 12);
        auto *description = new TextObject(
            &row, TextShortening::shortenToWidth(article.desc_article, descriptionStyle, width), descriptionStyle);
        // The description stands on the row's middle line and the code hangs 2 below it, so
        // neither overlaps the other whatever their heights.
        description->setAnchor(0, 1);
        description->setPos(left, size.height() / 2);
        auto *code = new TextObject(&row, article.codic_article, UiStyle::text(m_app, 10, Qt::darkGray));
        code->setAnchor(0, 0);
        code->setPos(left, size.height() / 2 + 2);
        const ArticleTouch touch = m_touch;
        // The handler sits on the description alone; the code text gets none.
        description->setTouchHandler([touch, code = article.codic_article](const TouchEvent &event) {
            return event.phase == TouchPhase::Began && touch && touch(code);
        });
    }
}

CatalogueRowDispatch::CatalogueRowDispatch(const AppState &app)
    : m_app(app)
{
}

void CatalogueRowDispatch::setDrawer(CatalogueViewKind view, std::unique_ptr<ArticleRowDrawer> drawer)
{
    // Replaces and destroys the drawer the view had before, so no pointer to the old one may be
    // kept.
    m_drawers[view] = std::move(drawer);
}

void CatalogueRowDispatch::draw(TableRow &row, std::optional<CatalogueViewKind> view,
                                const QList<const Article *> &articles)
{
    const QVariantMap &params = row.params();
    // Tested before the view and the articles, so the bar appears even when there is no view or
    // the row carries no articles.
    if (CataloguePages::isLoadMoreRow(params)) {
        drawLoadMore(row);
        return;
    }
    // `view` has to be checked here, as it is dereferenced just below.
    if (CataloguePages::isBlankRow(params) || articles.isEmpty() || !view)
        return;
    // A view without a registered drawer leaves the row empty.
    const auto drawer = m_drawers.find(*view);
    if (drawer != m_drawers.end())
        drawer->second->drawArticles(row, articles);
}

void CatalogueRowDispatch::drawLoadMore(TableRow &row) const
{
    const QSizeF size = row.size();
    auto *bar = new RectObject(&row, size);
    bar->setAnchor(0, 0);
    bar->setFillColor(UiStyle::color(m_app.settings.colorBarra, 0.5));
    auto *label = new TextObject(&row, Lang::text(QStringLiteral("action_load_more_products")),
                                 UiStyle::text(m_app, 12, Qt::white));
    label->setPos(size.width() / 2, size.height() / 2);
}
