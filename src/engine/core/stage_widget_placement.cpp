#include "engine/core/stage_widget_placement.h"

#include "engine/core/stage.h"
#include "engine/core/stage_view.h"

StageWidgetPlacement::StageWidgetPlacement(Stage &stage, QWidget *widget, const QRectF &geometry)
    : m_stage(stage)
    , m_widget(widget)
    , m_geometry(geometry)
{
    widget->setParent(stage.view().viewport());
    m_resizeListener = stage.addResizeListener([this](const ResizeEvent &) { place(); });
    place();
    widget->show();
}

StageWidgetPlacement::~StageWidgetPlacement()
{
    m_stage.removeResizeListener(m_resizeListener);
    // The widget may be the one whose signal is being handled (a web page telling the address
    // that makes its owner close it): hide it now, delete it once that call has returned.
    if (QWidget *widget = m_widget.data()) {
        widget->hide();
        widget->deleteLater();
    }
}

void StageWidgetPlacement::setGeometry(const QRectF &geometry)
{
    m_geometry = geometry;
    place();
}

void StageWidgetPlacement::setVisible(bool visible)
{
    m_visible = visible;
    if (QWidget *widget = m_widget.data())
        widget->setVisible(visible);
}

void StageWidgetPlacement::place()
{
    // Content units to viewport pixels, through the stage's letterbox.
    if (QWidget *widget = m_widget.data())
        widget->setGeometry(m_stage.view().viewportTransform().mapRect(m_geometry).toRect());
}
