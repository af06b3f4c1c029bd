#pragma once

#include <QColor>
#include <QVariantMap>

class TableView;

// The rows of a selector's candidate list, built page by page: an info row, one row per
// candidate, and a "load more" row while candidates are left. A long list gets rows in pages of
// pageSize; a list of up to singlePageLimit candidates is shown whole. Rows are created empty:
// the table view draws them as they come into sight.
//
//     CandidatePages pages(CandidatePages::LaterPages::WholeUpToLimit, layout);
//     pages.fillFirst(*table, candidates.size());     // after a search
//     pages.appendNext(*table, loadMoreRow);          // a touch on "load more"
//     switch (CandidatePages::roleOf(row.params())) { ... }
class CandidatePages
{
public:
    static constexpr int pageSize = 100;
    static constexpr int singlePageLimit = 120;

    enum class Role { Info, Candidate, LoadMore };
    // When a later page shows every remaining candidate: the coupon selector pages again at
    // exactly singlePageLimit left, the promotions list only above it.
    enum class LaterPages { WholeBelowLimit, WholeUpToLimit };

    struct Layout
    {
        double infoHeight = 30;
        double candidateHeight = 80;
        double loadMoreHeight = 40;
        QColor infoColour;
        QColor loadMoreColour;
    };

    CandidatePages(LaterPages rule, Layout layout);

    // Every row deleted; with candidates, the info row and the first page.
    void fillFirst(TableView &table, int candidates);
    // The "load more" row at `loadMoreRow` gives way to the next page.
    void appendNext(TableView &table, int loadMoreRow);

    int shown() const { return m_shown; }
    int total() const { return m_total; }
    void setLayout(Layout layout) { m_layout = layout; }

    static Role roleOf(const QVariantMap &rowParams);
    // The candidate (from 0) a candidate row shows.
    static int candidateOf(const QVariantMap &rowParams);
    // The row of a candidate, or -1 while it has none.
    static int rowOfCandidate(const TableView &table, int candidate);

private:
    void appendPage(TableView &table);

    LaterPages m_rule;
    Layout m_layout;
    int m_shown = 0;
    int m_total = 0;
};
