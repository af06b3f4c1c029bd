#pragma once

#include "engine/core/listeners.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class Stage;

// Keeps a native Qt widget (a web page, a PDF) over the stage's view at a rectangle given in
// content units, following the stage's scale and letterbox as the window changes. The widget
// becomes a child of the view's viewport; when the placement goes, the widget disappears at
// once and is deleted when the event loop next runs. The base of
// the native views over the stage.
class StageWidgetPlacement
{
public:
    StageWidgetPlacement(Stage &stage, QWidget *widget, const QRectF &geometry);
    virtual ~StageWidgetPlacement();
    StageWidgetPlacement(const StageWidgetPlacement &) = delete;
    StageWidgetPlacement &operator=(const StageWidgetPlacement &) = delete;

    QWidget *widget() const { return m_widget.data(); }
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometry);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

private:
    void place();

    Stage &m_stage;
    QPointer<QWidget> m_widget;
    QRectF m_geometry;
    bool m_visible = true;
    ListenerId m_resizeListener = 0;
};
