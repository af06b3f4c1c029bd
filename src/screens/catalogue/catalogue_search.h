#pragma once

#include "data/article_search.h"
#include "data/data_state.h"
#include "screens/catalogue/catalogue_filters.h"

#include <QList>
#include <QStringList>

#include <vector>

// SearchValors: the articles the catalogue shows, as positions in DataState::articles (so an
// update of an article in place shows at once, and a keystroke copies no records). The
// articles' compared forms are made again only when the articles were read anew.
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

    ArticleSearch::Index m_index;
    quint64 m_revision = ~quint64(0);      // of the articles the positions point into
    quint64 m_indexRevision = ~quint64(0); // of the articles the compared forms were made of
    bool m_all = true;                     // no filter: the sequence is data.articles itself
    std::vector<qsizetype> m_positions;
    qsizetype m_allCount = 0;
};
