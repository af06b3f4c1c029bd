#pragma once

#include <QGraphicsView>

class KeyEvents;
class Stage;
class TouchDispatcher;

// The Qt view of the stage: shows the display tree letterboxed and turns the window's mouse,
// touch, key and resize events into the engine's. It is the app's window: closing it ends the
// app, whatever other window a native view or an alert has left open.
class StageView : public QGraphicsView
{
    Q_OBJECT

public:
    StageView(QGraphicsScene *scene, Stage &stage, TouchDispatcher &touches, KeyEvents &keys);

protected:
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Stage &m_stage;
    TouchDispatcher &m_touches;
    KeyEvents &m_keys;
    bool m_mouseDown = false;
};
