#pragma once

#include "engine/core/listeners.h"
#include "engine/platform/text_fields.h"
#include "engine/widgets/scroll_view.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <vector>

class Engine;
class GroupObject;

// A form of rows one under another in a scrolling list, with native inputs in some rows.
// Native inputs float above every display object, so each one shows only while it lies
// wholly inside the list's visible part, and follows its row as the list scrolls.
//
//     FormList form(view, engine, QRectF(20, 60, 200, 300));
//     GroupObject &row = form.addRow(30);            // draw the label into the row
//     TextField &input = form.addInput({80, 3, 120, 24});
//     form.fitHeight(300);                           // as high as the rows, at most 300
//
// It owns its inputs; the list itself belongs to the display tree of `parent`.
class FormList : public QObject
{
    Q_OBJECT

public:
    FormList(GroupObject &parent, Engine &engine, const QRectF &frame);
    ~FormList() override;

    // A new row at the bottom, as wide as the list: its group has (0, 0) at the row's corner.
    GroupObject &addRow(double height);
    // A native input in the last row added, `box` in that row's units.
    TextField &addInput(const QRectF &box, TextLines lines = TextLines::Single);

    double rowsHeight() const { return m_rowsHeight; }
    // Makes the list as high as its rows, but no higher than `maxHeight`: then it ends at the
    // last row that fits whole, so no row shows cut in half before the form is scrolled.
    // Returns its height.
    double fitHeight(double maxHeight);
    QRectF frame() const { return m_frame; }
    ScrollView *scrollView() const { return m_scroll; }

    // Hidden while something covers the form (a list popup); shown again as the list allows.
    void setInputsCovered(bool covered);
    void releaseFocus();
    void updateInputs();

private:
    struct Input
    {
        std::unique_ptr<TextField> field;
        QRectF box; // in the list's content units
    };

    Engine &m_engine;
    QRectF m_frame;
    QPointer<ScrollView> m_scroll;
    ListenerId m_scrollListener = 0;
    GroupObject *m_lastRow = nullptr;
    double m_lastRowTop = 0;
    double m_rowsHeight = 0;
    QList<double> m_rowBottoms;
    bool m_covered = false;
    std::vector<Input> m_inputs;
};
