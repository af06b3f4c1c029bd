/*
 * Builds and reads back the rows of a paged candidate list. fillFirst() resets the counters and
 * lays the first page, and appendNext() swaps the "load more" row for another page; both rely on
 * appendPage(), which advances m_shown. Each row carries its role, and a candidate row also its
 * index, in the row parameters, from which the static functions later recover them.
 */
#include "screens/coupons/candidate_pages.h"

#include "engine/widgets/table_view.h"

namespace {

const QString kRole = QStringLiteral("kind");
const QString kCandidate = QStringLiteral("candidate");

TableRowOptions bandRow(double height, QColor colour, CandidatePages::Role role)
{
    return {height, RowKind::Normal, colour, colour, Qt::transparent, {{kRole, int(role)}}};
}

} // namespace

CandidatePages::CandidatePages(LaterPages rule, Layout layout)
    : m_rule(rule)
    , m_layout(layout)
{
}

void CandidatePages::fillFirst(TableView &table, int candidates)
{
    table.deleteAllRows();
    // Must be zero before appendPage(), which takes a zero count to mean the first page.
    m_shown = 0;
    m_total = candidates;
    if (candidates <= 0)
        return;
    table.insertRow(bandRow(m_layout.infoHeight, m_layout.infoColour, Role::Info));
    appendPage(table);
}

void CandidatePages::appendNext(TableView &table, int loadMoreRow)
{
    if (m_shown >= m_total)
        return;
    table.deleteRow(loadMoreRow);
    appendPage(table);
}

void CandidatePages::appendPage(TableView &table)
{
    const int remaining = m_total - m_shown;
    const bool later = m_shown > 0 && m_rule == LaterPages::WholeBelowLimit;
    // With 220 candidates the first page shows 100 and leaves 120: WholeBelowLimit then adds 100
    // and another "load more" row, while WholeUpToLimit adds all 120. A first page of exactly 120
    // is whole under both rules.
    const bool paged = later ? remaining >= singlePageLimit : remaining > singlePageLimit;
    const int count = paged ? pageSize : remaining;
    for (int at = 0; at < count; ++at) {
        TableRowOptions options;
        options.height = m_layout.candidateHeight;
        options.params = {{kRole, int(Role::Candidate)}, {kCandidate, m_shown + at}};
        table.insertRow(options);
    }
    // Raised only after the loop, since the indexes above count on from the old value.
    m_shown += count;
    if (paged)
        table.insertRow(bandRow(m_layout.loadMoreHeight, m_layout.loadMoreColour, Role::LoadMore));
}

CandidatePages::Role CandidatePages::roleOf(const QVariantMap &rowParams)
{
    return Role(rowParams.value(kRole).toInt());
}

int CandidatePages::candidateOf(const QVariantMap &rowParams)
{
    // The default is -1 because 0 is a valid candidate.
    return rowParams.value(kCandidate, -1).toInt();
}

int CandidatePages::rowOfCandidate(const TableView &table, int candidate)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        const QVariantMap &params = table.rowOptions(row).params;
        if (roleOf(params) == Role::Candidate && candidateOf(params) == candidate)
            return row;
    }
    return -1;
}
