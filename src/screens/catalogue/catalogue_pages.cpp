/*
 * Turns a count of articles into table rows, and a row's index back into positions in the
 * sequence. fill() starts over and keeps the layout it is given; loadMore() and articleRange() go
 * on using that layout until the next fill. The rows hold no articles, just a mark on the
 * load-more and blank ones. Those two must stay behind the article rows, because a row's index
 * times the columns is taken as its first position.
 */
#include "screens/catalogue/catalogue_pages.h"

#include "screens/catalogue/catalogue_view_kind.h"

#include "app/app_state.h"
#include "engine/widgets/table_view.h"

namespace {

// Keys of the row marks. An article row carries neither, and a missing key reads as false.
const QString kLoad = QStringLiteral("load");
const QString kBlank = QStringLiteral("blanc");

qsizetype rowsFor(qsizetype count, int columns)
{
    // Division rounded up, so a part-filled last row counts: 7 articles in 3 columns take 3 rows.
    // `columns` must not be 0.
    return (count + columns - 1) / columns;
}

int gridColumns(const AppState &app, bool portrait)
{
    if (!portrait)
        return 3;
    return app.settings.catalogox3 ? 3 : 2;
}

} // namespace

CatalogueRowLayout catalogueRowLayout(const AppState &app, double safeWidth, bool portrait)
{
    CatalogueRowLayout layout;
    layout.blankHeight = app.barHeight;
    // With no current view the list's layout is used.
    switch (CatalogueViews::current(app).value_or(CatalogueViewKind::List)) {
    case CatalogueViewKind::Grid:
        // Counted in rows, not articles: 50 rows of 3 columns hold 150 articles.
        layout.pageSize = 50;
        layout.columns = gridColumns(app, portrait);
        // A square cell plus room below it: 360 wide in 3 columns gives 120 + 60 = 180, or 200 on
        // a phone.
        layout.rowHeight = safeWidth / layout.columns + 60 + (app.isPhone ? 20 : 0);
        break;
    case CatalogueViewKind::Replenishment:
        layout.rowHeight = 80;
        break;
    case CatalogueViewKind::List:
        layout.rowHeight = 60;
        break;
    }
    return layout;
}

void CataloguePages::fill(qsizetype count, const CatalogueRowLayout &layout, bool isFiltering)
{
    m_layout = layout;
    m_rowsLoaded = 0;
    m_articleRows = 0;
    if (!m_table)
        return;
    m_table->deleteAllRows();
    if (count > 0) {
        const qsizetype rows = rowsFor(count, m_layout.columns);
        // The slack avoids a load-more row for a short rest: with pages of 100, 120 rows go in at
        // once, while 121 become 100 and a load-more row.
        if (rows > m_layout.pageSize + pagingSlack) {
            addArticleRows(m_layout.pageSize);
            m_rowsLoaded = m_layout.pageSize;
            addLoadMoreRow();
        } else {
            // m_rowsLoaded stays 0 here; m_articleRows counts the rows in both cases.
            addArticleRows(rows);
        }
    }
    if (isFiltering)
        addBlankRow();
}

bool CataloguePages::loadMore(qsizetype count, bool isFiltering)
{
    // Can fall below 0 when the last row is part-filled: 400 articles in 3 columns end as 134
    // rows, room for 402, which leaves -2.
    const qsizetype left = count - qsizetype(m_rowsLoaded) * m_layout.columns;
    if (left <= 0 || !m_table)
        return false;
    // Before the new rows go in, or the old load-more and blank rows would sit among the articles
    // and shift the positions after them.
    dropTrailingRows();
    const qsizetype rows = rowsFor(left, m_layout.columns);
    if (rows > m_layout.pageSize + pagingSlack) {
        addArticleRows(m_layout.pageSize);
        m_rowsLoaded += m_layout.pageSize;
        addLoadMoreRow();
    } else {
        addArticleRows(rows);
        m_rowsLoaded += int(rows);
    }
    if (isFiltering)
        addBlankRow();
    m_table->reloadData();
    return true;
}

std::pair<qsizetype, qsizetype> CataloguePages::articleRange(int row, qsizetype count) const
{
    const qsizetype first = qsizetype(row) * m_layout.columns;
    // Both ends are held to the count: with 7 articles in 3 columns, row 2 gives [6, 7) and row 3
    // the empty [7, 7).
    return {std::min(first, count), std::min(first + m_layout.columns, count)};
}

bool CataloguePages::isLoadMoreRow(const QVariantMap &params)
{
    return params.value(kLoad).toBool();
}

bool CataloguePages::isBlankRow(const QVariantMap &params)
{
    return params.value(kBlank).toBool();
}

void CataloguePages::addArticleRows(qsizetype rows)
{
    TableRowOptions options;
    options.height = m_layout.rowHeight;
    options.lineColor = Qt::transparent;
    for (qsizetype row = 0; row < rows; ++row)
        m_table->insertRow(options);
    m_articleRows += int(rows);
}

void CataloguePages::addLoadMoreRow()
{
    TableRowOptions options;
    options.height = loadMoreHeight;
    options.lineColor = Qt::transparent;
    options.params.insert(kLoad, true);
    m_table->insertRow(options);
}

void CataloguePages::addBlankRow()
{
    TableRowOptions options;
    options.height = m_layout.blankHeight;
    options.lineColor = Qt::transparent;
    options.params.insert(kBlank, true);
    m_table->insertRow(options);
}

// The load-more and blank rows at the end make way for the next page.
void CataloguePages::dropTrailingRows()
{
    QList<int> trailing;
    // Walks up from the end and stops at the first article row. The indexes are gathered first and
    // deleted together, so none shifts during the walk.
    for (int row = m_table->rowCount() - 1; row >= 0; --row) {
        const QVariantMap &params = m_table->rowOptions(row).params;
        if (!isLoadMoreRow(params) && !isBlankRow(params))
            break;
        trailing.append(row);
    }
    if (!trailing.isEmpty())
        m_table->deleteRows(trailing);
}
