#pragma once

#include "data/article_search.h"
#include "data/data_state.h"
#include "screens/catalogue/catalogue_filters.h"

#include <QList>
#include <QStringList>

#include <vector>

// SearchValors: the articles the catalogue shows, as positions in DataState::articles (so an
// update of an article in place shows at once, and a keystroke copies no records). An
// article's compared forms are made once per reading of the articles, when a text search
// first reaches it.
class CatalogueSearch
{
public:
    struct Outcome
    {
        bool searching = false; // some filter narrowed the catalogue
        QStringList typedWords; // the words of an active text, as typed, for the usage rows
    };

    // Runs the search over `data.articles` with the shared filters and `filters`.
    Outcome run(AppState &app, const DataState &data, const CatalogueFilters &filters);

    // The shown sequence.
    qsizetype size() const;
    const Article *articleAt(const DataState &data, qsizetype position) const;
    // The articles were read anew since the last search: positions mean nothing any more.
    bool isStale(const DataState &data) const { return data.articlesRevision != m_revision; }

private:
    void matchAll(const AppState &app, const DataState &data, const CatalogueFilters &filters,
                  const QList<ArticleSearch::WordKey> &words);
    void matchHabitualsOnly(const DataState &data);
    void refreshIndex(const DataState &data);
    const std::vector<qsizetype> &inCategory(const DataState &data, const QString &category);

    ArticleSearch::Index m_index;
    quint64 m_revision = ~quint64(0);      // of the articles the positions point into
    quint64 m_indexRevision = ~quint64(0); // of the articles the compared forms were made of
    bool m_all = true;                     // no filter: the sequence is data.articles itself
    std::vector<qsizetype> m_positions;
    qsizetype m_allCount = 0;
    // The positions of the articles listed in m_category, of the reading m_categoryRevision.
    std::vector<qsizetype> m_inCategory;
    QString m_category;
    quint64 m_categoryRevision = ~quint64(0);
    qsizetype m_categoryCount = -1;
};
