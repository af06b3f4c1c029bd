#pragma once

#include "engine/core/content_area.h"
#include "engine/core/listeners.h"

#include <QImage>
#include <QMarginsF>
#include <QObject>

#include <memory>

class Clock;
class GroupObject;
class Graveyard;
class KeyEvents;
class StageScene;
class StageView;
class TouchDispatcher;

enum class Orientation { Portrait, Landscape };

struct ResizeEvent
{
    QRectF screen; // the window in content units
    Orientation orientation = Orientation::Portrait;
};

// The stage: the window the app draws in, holding the display tree.
//
// Its content area (contentSize(), in content units) is chosen once from the window's size in
// device pixels at start (see ContentArea) and is shown letterboxed: uniformly scaled and centred, the
// strips beside it still part of the screen (screen() may start at negative coordinates).
// A landscape window swaps the content area's width and height. Every change of the window's
// size tells the resize listeners; a change between portrait and landscape also tells the
// orientation listeners, after the resize.
class Stage : public QObject
{
    Q_OBJECT

public:
    // `window` is in Qt's device-independent pixels; the content area is chosen from the
    // device pixels behind them.
    Stage(QSize window, Clock &clock, const ErrorHook &errors, Graveyard &graveyard, KeyEvents &keys);
    ~Stage() override;

    // The widget to show as (or in) the app's window.
    StageView &view() const;
    GroupObject &root() const;
    TouchDispatcher &touches() const;

    double scaleStep() const { return m_choice.scaleStep; }
    QSizeF contentSize() const;
    QPointF contentCenter() const;
    Orientation orientation() const { return m_orientation; }
    // The whole window in content units, and window (device-independent) pixels per unit.
    QRectF screen() const { return m_letterbox.screen; }
    double scale() const { return m_letterbox.scale; }
    // The part of the screen free of notches and system bars (insets in content units).
    QRectF safeArea() const { return m_letterbox.screen.marginsRemoved(m_safeInsets); }
    void setSafeAreaInsets(const QMarginsF &insets) { m_safeInsets = insets; }

    // Resizes the window (tests, or the platform's rotation); the view calls windowResized().
    void resizeWindow(QSize size);
    void windowResized(QSize size);

    ListenerId addResizeListener(Listeners<ResizeEvent>::Listener listener, CallbackOwner owner = nullptr);
    ListenerId addOrientationListener(Listeners<ResizeEvent>::Listener listener, CallbackOwner owner = nullptr);
    void removeResizeListener(ListenerId id);
    void removeOrientationListener(ListenerId id);
    // Both kinds, for every listener added for `owner`.
    void removeListenersOf(CallbackOwner owner);

    // The window's picture as it would be shown now, at window pixel size.
    QImage renderToImage() const;

private:
    void layOut(QSize window);

    ContentArea::Choice m_choice;
    ContentArea::Letterbox m_letterbox;
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_safeInsets;
    QSize m_window;
    std::unique_ptr<StageScene> m_scene;
    GroupObject *m_root = nullptr;
    std::unique_ptr<TouchDispatcher> m_touches;
    std::unique_ptr<StageView> m_view;
    Listeners<ResizeEvent> m_resizeListeners;
    Listeners<ResizeEvent> m_orientationListeners;
};
