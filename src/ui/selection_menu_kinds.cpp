// The menu kinds of the selection overlay: small dropdowns of fixed action labels.

#include "ui/selection_kind.h"

#include "data/article_categories.h"
#include "lang/lang.h"
#include "ui/ui_style.h"

#include <QStringList>

namespace {

// Used both for the rows and for the frame's height, so the two agree: three rows make a frame 75
// high.
constexpr double menuRowHeight = 25;
constexpr double menuWidth = 150;
constexpr double menuBackdrop = 0.2;
// Between a menu and the screen's right edge, so the menu reads as a panel over the screen.
constexpr double menuEdgeGap = 6;

// ArticleTeCategoria: whether the article's entry in articles lists the category.
bool articleHasCategory(const DataState &data, const QString &article, const QString &category)
{
    // Tested before the category: without an article the answer is false even when no category is
    // given.
    if (article.isEmpty())
        return false;
    if (category.isEmpty())
        return true;
    // The first entry with the article's code decides. An article that has no entry here counts as
    // not having the category.
    for (const Article &entry : data.articles) {
        if (entry.codic_article == article)
            return ArticleCategories::listsCategory(entry.idcategoria.text(), category);
    }
    return false;
}

// A menu of plain labels, each row numbered from 1; the kinds differ in labels and placement.
class LabelMenu : public SelectionKind
{
public:
    // UnderTitleBar puts the menu just below the bar. LevelWithRow moves it down by the y
    // parameter and 25 further left.
    enum class Placement { UnderTitleBar, LevelWithRow };

    LabelMenu(QString tipo, Placement placement)
        : m_tipo(std::move(tipo))
        , m_placement(placement)
    {
    }

    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        QList<SelectionRow> rows;
        for (const QString &label : labels(context)) {
            SelectionRow row;
            row.text = label;
            row.height = menuRowHeight;
            row.fontSize = UiStyle::rowTextSize(context.app);
            rows.append(row);
        }
        return rows;
    }

    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        // With the safe area's right edge at 400 and app.left at 0, a menu under the title bar
        // ends at 394 and starts at 244; one level with a row ends at 369 and starts at 219.
        const double right =
            context.safe.right() - context.app.left - menuEdgeGap - (m_placement == Placement::LevelWithRow ? 25 : 0);
        double top = context.safe.top() + context.app.barHeight + 1;
        if (m_placement == Placement::LevelWithRow)
            top += context.params.y;
        SelectionLayout layout;
        layout.backdropAlpha = menuBackdrop;
        layout.frame = QRectF(right - menuWidth, top, menuWidth, menuRowHeight * rows.size());
        layout.list = layout.frame;
        return layout;
    }

    SelectionChoice choose(SelectionContext &context, int row) override
    {
        // The result carries the menu's own tipo, and value() decides what the touched row stands
        // for. The menu closes on every choice.
        return {PopupResult{m_tipo, value(context, row), QString()}, true};
    }

protected:
    virtual QStringList labels(const SelectionContext &context) const = 0;
    // Unless a subclass overrides this, the row number itself is the value. The order of the
    // labels is therefore part of the result's meaning: a label inserted in the middle renumbers
    // those after it.
    virtual QVariant value(const SelectionContext &, int row) const { return row; }

    QString m_tipo;

private:
    Placement m_placement;
};

// A menu whose labels are fixed language texts.
class FixedMenu : public LabelMenu
{
public:
    FixedMenu(const QString &tipo, Placement placement, QStringList keys)
        : LabelMenu(tipo, placement)
        , m_keys(std::move(keys))
    {
    }

protected:
    QStringList labels(const SelectionContext &) const override
    {
        QStringList texts;
        // Keys are kept and looked up at each call, so the texts are those of the language in use
        // when the rows are built.
        for (const QString &key : m_keys)
            texts.append(Lang::text(key));
        return texts;
    }

private:
    QStringList m_keys;
};

// "1": the catalogue views the edition offers; the value is the view's code.
class CatalogueViewMenu : public LabelMenu
{
public:
    CatalogueViewMenu()
        : LabelMenu(QStringLiteral("1"), Placement::UnderTitleBar)
    {
    }

protected:
    QStringList labels(const SelectionContext &context) const override
    {
        QStringList texts;
        for (const CatalogueView &view : context.app.catalogueViews)
            texts.append(view.text);
        return texts;
    }
    QVariant value(const SelectionContext &context, int row) const override
    {
        // Rows follow catalogueViews in order, as labels() does, so a touch on row 3 reads index
        // 2. value() gives a default view for an index out of range instead of failing, and a code
        // of 0 is reported as 1.
        const int code = context.app.catalogueViews.value(row - 1).tipoCatalogo;
        return code != 0 ? code : 1;
    }
};

// "opcionslinia": a cart line's actions: remove, the favourite mark, the observation.
class CartLineMenu : public LabelMenu
{
public:
    CartLineMenu()
        : LabelMenu(QStringLiteral("opcionslinia"), Placement::LevelWithRow)
    {
    }

protected:
    QStringList labels(const SelectionContext &context) const override
    {
        // The removal is always row 1. The rows after it depend on the settings: the observation
        // is row 3 when favourites are shown and row 2 when they are not, and that number is what
        // the choice reports.
        QStringList texts{Lang::text(QStringLiteral("action_remove_from_cart"))};
        if (context.app.settings.showFavoritos) {
            texts.append(Lang::text(context.params.marcarFavorito ? QStringLiteral("action_unmark_favorite")
                                                                  : QStringLiteral("action_mark_fovorite")));
        }
        // Null when the parameters point at no cart line. The article is then empty, which rules
        // out the observation if a category is required, and the label falls back to the one for a
        // line without an observation.
        const CartLine *line = cartLine(context);
        const QString article = line ? line->num_producto : QString();
        const QString category = context.app.settings.observLinCategoria;
        // The empty category is tested here first because articleHasCategory() would refuse it for
        // an empty article. With no category set, observacionesLinea alone decides.
        const bool mayObserve = context.app.settings.observacionesLinea
            && (category.isEmpty() || articleHasCategory(context.data, article, category));
        if (mayObserve) {
            const bool hasObservation = line && !line->observacions.isEmpty();
            texts.append(Lang::text(hasObservation ? QStringLiteral("action_edit_observation")
                                                   : QStringLiteral("item_observations")));
        }
        return texts;
    }

private:
    static const CartLine *cartLine(const SelectionContext &context)
    {
        // This index counts from 0, unlike the overlay's rows. The pointer returned leads into
        // cartLines itself, so it holds only while that list is left unchanged; labels() uses it
        // at once and does not keep it.
        const std::optional<int> index = context.params.rowIndex;
        if (!index || *index < 0 || *index >= context.data.cartLines.size())
            return nullptr;
        return &context.data.cartLines[*index];
    }
};

// "filtrescataleg": the catalogue's stock filter with its two check boxes. A choice sets the
// shared filter switches and keeps the menu open; the catalogue rebuilds once it closes.
class StockFilterMenu : public SelectionKind
{
public:
    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        // The ticks are read from the shared switches at each call, so the redraw after a choice
        // shows what choose() has just set.
        const CatalogueFilterSwitches &filter = context.app.filterSwitches;
        return {row(QStringLiteral("nav_filter_all"), filter.allArticles),
                row(QStringLiteral("nav_filter_available"), filter.availableOnly)};
    }

    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &) const override
    {
        constexpr double width = 130;
        SelectionLayout layout;
        layout.backdropAlpha = menuBackdrop;
        // Centred on the x parameter: with the safe area starting at 0 and x at 200, the frame
        // runs from 135 to 265. Its height is fixed at two rows and has to change along with
        // rows().
        layout.frame = QRectF(context.safe.left() + context.params.x - width / 2,
                              context.safe.top() + context.app.barHeight + 1, width, 2 * menuRowHeight);
        layout.list = layout.frame;
        return layout;
    }

    SelectionChoice choose(SelectionContext &context, int row) override
    {
        CatalogueFilterSwitches &filter = context.app.filterSwitches;
        // Set on every touch, even when the ticked row is touched again. The two switches exclude
        // each other, since each is true for its own row number alone.
        filter.changed = true;
        filter.allArticles = row == 1;
        filter.availableOnly = row == 2;
        // No result is filled in: the choice travels through the shared switches. Staying open
        // makes the overlay draw the rows again with the new ticks.
        return {std::nullopt, false};
    }

private:
    static SelectionRow row(const QString &key, bool ticked)
    {
        SelectionRow row;
        row.text = Lang::text(key);
        row.height = menuRowHeight;
        row.fontSize = 10;
        // Leaves room for the box, which spans 10 to 25 across; in a row 25 high it sits 5 from
        // the top.
        row.textX = 30;
        row.mark = ticked ? QStringLiteral("images/Checked Checkbox-64.png")
                          : QStringLiteral("images/unchecked_checkbox-64.png");
        row.markRect = QRectF(10, (menuRowHeight - 15) / 2, 15, 15);
        return row;
    }
};

} // namespace

std::unique_ptr<SelectionKind> makeMenuKind(const QString &tipo)
{
    using Placement = LabelMenu::Placement;
    if (tipo == QLatin1String("1"))
        return std::make_unique<CatalogueViewMenu>();
    if (tipo == QLatin1String("filtrescataleg"))
        return std::make_unique<StockFilterMenu>();
    if (tipo == QLatin1String("opcionslinia"))
        return std::make_unique<CartLineMenu>();
    // Reports 1 for the first label and 2 for the second, as FixedMenu keeps the default value().
    if (tipo == QLatin1String("dates"))
        return std::make_unique<FixedMenu>(tipo, Placement::UnderTitleBar,
                                           QStringList{QStringLiteral("common_since"), QStringLiteral("common_until")});
    if (tipo == QLatin1String("optionsuser"))
        return std::make_unique<FixedMenu>(tipo, Placement::UnderTitleBar,
                                           QStringList{QStringLiteral("action_change_password")});
    if (tipo == QLatin1String("optionsficha"))
        return std::make_unique<FixedMenu>(tipo, Placement::UnderTitleBar, QStringList{QStringLiteral("common_share")});
    if (tipo == QLatin1String("opcionsrec"))
        return std::make_unique<FixedMenu>(tipo, Placement::LevelWithRow,
                                           QStringList{QStringLiteral("action_pay_receipt")});
    if (tipo == QLatin1String("opcionsdoc+"))
        return std::make_unique<FixedMenu>(tipo, Placement::LevelWithRow,
                                           QStringList{QStringLiteral("action_view_document"),
                                                       QStringLiteral("action_request_copy"),
                                                       QStringLiteral("action_repeat_document")});
    // Null means that the tipo is no menu; makeSelectionKind() relies on it to go on to the list
    // kinds.
    return nullptr;
}

std::unique_ptr<SelectionKind> makeSelectionKind(const QString &tipo)
{
    // Menus are tried first, so a tipo known to both makers would give the menu. makeListKind()
    // ends in an empty list for unknown kinds, so the caller gets an object for any tipo.
    if (auto menu = makeMenuKind(tipo))
        return menu;
    return makeListKind(tipo);
}
