#include "screens/catalogue/catalogue_search.h"

#include "app/app_state.h"
#include "data/article_categories.h"
#include "data/data_state.h"
#include "sales/product_status.h"

#include <QHash>
#include <QSet>

namespace {

// The filter of (article, supplier, brand, tag) that compares `filters.value`, when set. Case
// never counts in any of them: codes come typed, from links and from the server in either case.
bool passesValueFilter(const Article &article, const CatalogueFilters &filters, const QString &comparableValue)
{
    if (filters.value.isEmpty())
        return true;
    if (filters.article && ArticleSearch::comparable(article.codic_article) != comparableValue)
        return false;
    if (filters.supplier && ArticleSearch::comparable(article.cod_proveidor) != comparableValue)
        return false;
    if (filters.tag && !ArticleSearch::comparable(article.tag).contains(comparableValue))
        return false;
    if (filters.brand && (article.marca.isEmpty() || ArticleSearch::comparable(article.marca) != comparableValue))
        return false;
    return true;
}

} // namespace

CatalogueSearch::Outcome CatalogueSearch::run(AppState &app, const DataState &data, const CatalogueFilters &filters)
{
    Outcome outcome;
    if (app.searchText == QLatin1String("text"))
        app.searchText.clear();
    const bool textActive = CatalogueFiltering::isTextActive(app.searchText);
    if (!app.habitualFilter)
        app.habitualFilter = CatalogueFiltering::habitualsMandatory(app);
    m_positions.clear();
    m_all = false;
    m_revision = data.articlesRevision;

    outcome.searching = !app.categoryFilter.isEmpty() || textActive || filters.anyFlag() || app.habitualFilter
        || !app.filterSwitches.allArticles;
    if (!outcome.searching) {
        m_all = true;
        m_allCount = data.articles.size();
        return outcome;
    }
    const QStringList words = textActive ? ArticleSearch::words(app.searchText) : QStringList{};
    outcome.typedWords = words;
    if (!words.isEmpty())
        refreshIndex(data);
    const bool habitualsAlone =
        app.categoryFilter.isEmpty() && !textActive && !filters.anyFlag() && app.filterSwitches.allArticles;
    if (app.habitualFilter && habitualsAlone)
        matchHabitualsOnly(data);
    else
        matchAll(app, data, filters, ArticleSearch::wordKeys(words));
    return outcome;
}

// The compared forms made before the reading mean nothing now; the index makes each article's
// again as a text search first reaches it, so a first show without a text waits for none.
void CatalogueSearch::refreshIndex(const DataState &data)
{
    if (m_indexRevision == data.articlesRevision)
        return;
    m_index.restart(data.articles.size());
    m_indexRevision = data.articlesRevision;
}

// The habitual products in their own order, each the first article of its code; a code that
// repeats shows again.
void CatalogueSearch::matchHabitualsOnly(const DataState &data)
{
    QHash<QString, qsizetype> firstByCode;
    for (qsizetype position = data.articles.size() - 1; position >= 0; --position)
        firstByCode.insert(data.articles.at(position).codic_article, position);
    for (const QString &code : data.habitualArticleCodes) {
        const auto found = firstByCode.constFind(code);
        if (found != firstByCode.constEnd())
            m_positions.push_back(*found);
    }
}

// The articles listed in `category`, kept until the articles are read anew or another
// category is asked for: the text changes at each keystroke, the category seldom, and walking
// every article's list (and its record) was most of a keystroke in a large catalogue. A
// reading is the only writer of an article's categories.
const std::vector<qsizetype> &CatalogueSearch::inCategory(const DataState &data, const QString &category)
{
    if (m_categoryRevision == data.articlesRevision && m_categoryCount == data.articles.size()
        && m_category == category)
        return m_inCategory;
    m_inCategory.clear();
    for (qsizetype position = 0; position < data.articles.size(); ++position) {
        // An article without categories stands in every category.
        const QString &list = data.articles.at(position).idcategoria;
        if (list.isEmpty() || ArticleCategories::listsCategory(list, category))
            m_inCategory.push_back(position);
    }
    m_categoryRevision = data.articlesRevision;
    m_categoryCount = data.articles.size();
    m_category = category;
    return m_inCategory;
}

void CatalogueSearch::matchAll(const AppState &app, const DataState &data, const CatalogueFilters &filters,
                               const QList<ArticleSearch::WordKey> &words)
{
    const QSet<QString> favourites(data.favouriteArticleCodes.cbegin(), data.favouriteArticleCodes.cend());
    const QSet<QString> habituals(data.habitualArticleCodes.cbegin(), data.habitualArticleCodes.cend());
    const QString comparableValue = ArticleSearch::comparable(filters.value);
    const auto matches = [&](qsizetype position) {
        const Article &article = data.articles.at(position);
        if (app.filterSwitches.availableOnly && !isArticleSaleable(app, article))
            return false;
        if (!passesValueFilter(article, filters, comparableValue))
            return false;
        if (!words.isEmpty() && !m_index.holdsAllWords(position, article, words))
            return false;
        if (filters.favourites && !favourites.contains(article.codic_article))
            return false;
        if (app.habitualFilter && !habituals.contains(article.codic_article))
            return false;
        return !filters.promotions || article.tienePromocion == 1;
    };
    if (!app.categoryFilter.isEmpty()) {
        for (const qsizetype position : inCategory(data, app.categoryFilter)) {
            if (matches(position))
                m_positions.push_back(position);
        }
        return;
    }
    for (qsizetype position = 0; position < data.articles.size(); ++position) {
        if (matches(position))
            m_positions.push_back(position);
    }
}

qsizetype CatalogueSearch::size() const
{
    return m_all ? m_allCount : qsizetype(m_positions.size());
}

const Article *CatalogueSearch::articleAt(const DataState &data, qsizetype position) const
{
    if (position < 0 || position >= size())
        return nullptr;
    const qsizetype index = m_all ? position : m_positions.at(std::size_t(position));
    return index < data.articles.size() ? &data.articles.at(index) : nullptr;
}
