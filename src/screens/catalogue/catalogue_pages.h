#pragma once

#include <QPointer>
#include <QVariantMap>

#include <utility>

#include "engine/widgets/table_view.h"
struct AppState;

// How the current view lays the articles out in rows.
struct CatalogueRowLayout
{
    int pageSize = 100;      // article rows added per page
    double rowHeight = 60;   // catalogueRowHeight
    int columns = 1;         // articles per row: gridColumns in the grid, else 1
    double blankHeight = 30; // the blank row under the remove-filter bar
};

// The row layout of the current view (the list, the image grid or replenishment) in a safe
// area `safeWidth` wide, portrait or not.
CatalogueRowLayout catalogueRowLayout(const AppState &app, double safeWidth, bool portrait);

// OmpleList and RecargaList: the catalogue's rows, a page at a time. A long sequence gets
// `pageSize` article rows and a load-more row after them; each load-more adds a page. A
// filtered catalogue ends in a blank row, so its last articles can scroll out from under the
// remove-filter bar. Rows are counted from 0; row r shows the articles r×columns onwards.
class CataloguePages
{
public:
    static constexpr double loadMoreHeight = 40;
    // Longer sequences than a page and this many rows more are paged.
    static constexpr int pagingSlack = 20;

    void setTable(TableView *table) { m_table = table; }
    TableView *table() const { return m_table; }

    // OmpleList: empties the table and adds the first page for `count` articles.
    void fill(qsizetype count, const CatalogueRowLayout &layout, bool isFiltering);
    // RecargaList: the next page, when articles are left; false when none were.
    bool loadMore(qsizetype count, bool isFiltering);

    int rowsLoaded() const { return m_rowsLoaded; }
    // The article rows on the table, paged or not.
    int articleRows() const { return m_articleRows; }
    const CatalogueRowLayout &layout() const { return m_layout; }
    // The positions in the sequence of the articles of an article row, [first, end).
    std::pair<qsizetype, qsizetype> articleRange(int row, qsizetype count) const;

    static bool isLoadMoreRow(const QVariantMap &params);
    static bool isBlankRow(const QVariantMap &params);

private:
    void addArticleRows(qsizetype rows);
    void addLoadMoreRow();
    void addBlankRow();
    void dropTrailingRows();

    QPointer<TableView> m_table;
    CatalogueRowLayout m_layout;
    int m_rowsLoaded = 0;
    int m_articleRows = 0;
};
