#pragma once

#include "engine/display/display_object.h"

#include <QColor>
#include <QStringList>

#include <functional>

// A row of segments of which one is selected, like tabs.
//
//     auto *views = new SegmentedControl(&view, {.segments = {"List", "Grid"}, .width = 200});
//     views->setSelectHandler([](SegmentedControl &control) { show(control.selectedIndex()); });
//
// A touch that begins on a segment other than the selected one selects it and calls the
// select handler; setSelectedIndex() from code calls nothing. Segments share the width equally.
class SegmentedControl : public DisplayObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString id;
        QStringList segments;
        int selectedIndex = 0;
        double width = 0.0; // 0: 70 units a segment
        double height = 29.0;
        double fontSize = 13.0;
        QColor color = QColor(0, 122, 255);
    };
    using SelectHandler = std::function<void(SegmentedControl &control)>;

    SegmentedControl(GroupObject *parent, const Options &options);

    QString id() const { return m_options.id; }
    int segmentCount() const { return int(m_options.segments.size()); }
    int selectedIndex() const { return m_options.selectedIndex; }
    QString selectedLabel() const;
    void setSelectedIndex(int index);
    void setSelectHandler(SelectHandler handler) { m_onSelect = std::move(handler); }

    QSizeF size() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    int segmentAt(QPointF stagePoint) const;
    QRectF segmentRect(int index) const;

    Options m_options;
    SelectHandler m_onSelect;
};
