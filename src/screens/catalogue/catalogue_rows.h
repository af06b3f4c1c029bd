#pragma once

#include "data/records_catalogue.h"
#include "screens/catalogue/catalogue_view_kind.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class TableRow;
struct AppState;

// Draws the articles of one catalogue row (one in the list and the replenishment view, a row
// of cells in the grid). Each view has its drawer.
class ArticleRowDrawer
{
public:
    virtual ~ArticleRowDrawer() = default;
    virtual void drawArticles(TableRow &row, const QList<const Article *> &articles) = 0;
};

// ArticleTouch: what a drawer calls as a touch on an article begins, with its code; true when
// the touch is to be swallowed there (an overlay is on its way), false to let the row have it.
using ArticleTouch = std::function<bool(const QString &articleCode)>;

// The plain drawer every view uses until it has its own: the description and the code.
class PlainArticleDrawer : public ArticleRowDrawer
{
public:
    PlainArticleDrawer(const AppState &app, ArticleTouch touch);
    void drawArticles(TableRow &row, const QList<const Article *> &articles) override;

private:
    const AppState &m_app;
    ArticleTouch m_touch;
};

// One way to draw every catalogue row: the load-more row as its bar, the blank row as
// nothing, an article row through the drawer of the current view.
class CatalogueRowDispatch
{
public:
    explicit CatalogueRowDispatch(const AppState &app);

    void setDrawer(CatalogueViewKind view, std::unique_ptr<ArticleRowDrawer> drawer);
    // A view that names none draws no articles.
    void draw(TableRow &row, std::optional<CatalogueViewKind> view, const QList<const Article *> &articles);

private:
    void drawLoadMore(TableRow &row) const;

    const AppState &m_app;
    std::map<CatalogueViewKind, std::unique_ptr<ArticleRowDrawer>> m_drawers;
};
