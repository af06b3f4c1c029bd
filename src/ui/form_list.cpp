/*
 * Stacks rows in a scroll view and keeps native inputs aligned with them. addRow records where
 * each row ends, addInput turns a box in the last row into content units, and updateInputs maps
 * those to the frame after a scroll, a resize or a change of cover.
 */
#include "ui/form_list.h"

#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/widgets/scroll_view.h"

#include <algorithm>

FormList::FormList(GroupObject &parent, Engine &engine, const QRectF &frame)
    : m_engine(engine)
    , m_frame(frame)
{
    m_scroll = new ScrollView(&parent, engine, {.size = frame.size(), .bounce = Bounce::Off});
    m_scroll->setPos(frame.topLeft());
    connect(m_scroll.data(), &ScrollView::contentMoved, this, &FormList::updateInputs);
    // A finger that starts scrolling the form takes the keyboard away, as in any form.
    m_scrollListener = m_scroll->addScrollListener([this](const ScrollEvent &event) {
        if (event.phase == ScrollPhase::Began)
            releaseFocus();
    });
}

// The list may outlive the form for a moment (it is removed with the next redraw).
FormList::~FormList()
{
    // The listener holds a bare this, so a view that outlives the form must not keep it.
    if (m_scroll)
        m_scroll->removeScrollListener(m_scrollListener);
}

GroupObject &FormList::addRow(double height)
{
    auto *row = new GroupObject(&m_scroll->content());
    row->setPos(0, m_rowsHeight);
    m_lastRow = row;
    m_lastRowTop = m_rowsHeight;
    m_rowsHeight += height;
    m_rowBottoms.append(m_rowsHeight);
    return *row;
}

TextField &FormList::addInput(const QRectF &box, TextLines lines)
{
    // For a row at 30 in a frame at 60, a box at 3 becomes 33 in the content and 93 with the
    // frame's corner added.
    const QRectF inContent = box.translated(0, m_lastRowTop);
    m_inputs.push_back({m_engine.textInput().createField(lines, inContent.translated(m_frame.topLeft())), inContent});
    TextField &field = *m_inputs.back().field;
    updateInputs();
    return field;
}

double FormList::fitHeight(double maxHeight)
{
    double height = std::min(m_rowsHeight, maxHeight);
    if (m_rowsHeight > maxHeight) {
        // Searches from the last row up: with bottoms 30, 60 and 100 and a maximum of 70, the
        // height is 60. If even the first row is too high, the maximum itself stays.
        const auto fits = std::find_if(m_rowBottoms.rbegin(), m_rowBottoms.rend(),
                                       [maxHeight](double bottom) { return bottom <= maxHeight; });
        if (fits != m_rowBottoms.rend())
            height = *fits;
    }
    m_frame.setHeight(height);
    if (m_scroll)
        m_scroll->setSize(QSizeF(m_frame.width(), height));
    updateInputs();
    return height;
}

void FormList::setInputsCovered(bool covered)
{
    m_covered = covered;
    if (covered)
        releaseFocus();
    updateInputs();
}

void FormList::releaseFocus()
{
    for (const Input &input : m_inputs)
        input.field->releaseFocus();
}

void FormList::updateInputs()
{
    const QPointF offset = m_scroll ? m_scroll->contentOffset() : QPointF();
    const QRectF visible(QPointF(0, 0), m_frame.size());
    for (const Input &input : m_inputs) {
        const QRectF inView = input.box.translated(offset);
        input.field->setGeometry(inView.translated(m_frame.topLeft()));
        // A box at 33 with an offset of -40 lies at -7, outside the visible part, so its field
        // hides. Once the view is gone, every field hides.
        input.field->setVisible(!m_covered && m_scroll && visible.contains(inView));
    }
}
