/*
 * Builds a window's scene, root group, touch dispatcher and view, and keeps the letterbox that
 * maps content units onto the window. A new size comes in through windowResized(), which lets
 * layOut() update orientation, letterbox, scene rectangle and view transform before any listener
 * is told. The content area is chosen in the constructor; later resizes change just its
 * orientation and scale.
 */
#include "engine/core/stage.h"

#include "engine/core/stage_scene.h"
#include "engine/core/stage_view.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

// Falls back to 1.0 when no QGuiApplication is running.
double devicePixelRatio()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return application ? application->devicePixelRatio() : 1.0;
}

} // namespace

Stage::Stage(QSize window, Clock &clock, const ErrorHook &errors, Graveyard &graveyard, KeyEvents &keys)
    : m_choice(ContentArea::choose((QSizeF(window) * devicePixelRatio()).toSize()))
    , m_scene(std::make_unique<StageScene>(graveyard))
    , m_resizeListeners(errors)
    , m_orientationListeners(errors)
{
    m_root = new GroupObject(nullptr);
    // The scene takes ownership of the root here, so m_root is a plain pointer that is valid as
    // long as m_scene.
    m_scene->addItem(m_root);
    m_scene->setBackgroundBrush(Qt::black);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex); // objects move all the time
    m_touches = std::make_unique<TouchDispatcher>(*m_root, clock, errors);
    m_view = std::make_unique<StageView>(m_scene.get(), *this, *m_touches, keys);
    m_view->resize(window);
    // Needs the scene and the view, so it comes last; no listener is told of this first layout.
    layOut(window);
}

Stage::~Stage()
{
    // The view first (it paints the scene), then the tree with the scene.
    m_view.reset();
    // The dispatcher refers to the root group, which is deleted with the scene.
    m_touches.reset();
    m_scene.reset();
}

StageView &Stage::view() const
{
    return *m_view;
}

GroupObject &Stage::root() const
{
    return *m_root;
}

TouchDispatcher &Stage::touches() const
{
    return *m_touches;
}

QSizeF Stage::contentSize() const
{
    // The choice is kept in its portrait form: 320 by 480 becomes 480 by 320 in landscape.
    return m_orientation == Orientation::Portrait ? m_choice.size : m_choice.size.transposed();
}

QPointF Stage::contentCenter() const
{
    const QSizeF content = contentSize();
    return {content.width() / 2.0, content.height() / 2.0};
}

void Stage::resizeWindow(QSize size)
{
    m_view->resize(size);
    // A hidden view gets no resize event until shown; lay out now either way.
    windowResized(size);
}

void Stage::windowResized(QSize size)
{
    // After resizeWindow() has laid out a size, Qt's own resize event for it ends here, so
    // listeners hear of it once. An empty size keeps the last layout.
    if (size == m_window || size.isEmpty())
        return;
    const Orientation before = m_orientation;
    layOut(size);
    const ResizeEvent event{m_letterbox.screen, m_orientation};
    m_resizeListeners.notify(event);
    if (m_orientation != before)
        m_orientationListeners.notify(event);
}

void Stage::layOut(QSize window)
{
    m_window = window;
    // A square window counts as portrait. This must be set before the fit below, since
    // contentSize() reads it.
    m_orientation = window.width() > window.height() ? Orientation::Landscape : Orientation::Portrait;
    m_letterbox = ContentArea::fit(contentSize(), QSizeF(window));
    m_scene->setSceneRect(m_letterbox.screen);
    m_view->setSceneRect(m_letterbox.screen);
    m_view->setTransform(QTransform::fromScale(m_letterbox.scale, m_letterbox.scale));
    m_view->centerOn(m_letterbox.screen.center());
    // The letterbox scale is in device-independent pixels: a scale of 1.5 at a ratio of 2 gives 3
    // device pixels per unit.
    m_scene->setPixelsPerUnit(m_letterbox.scale * devicePixelRatio());
}

ListenerId Stage::addResizeListener(Listeners<ResizeEvent>::Listener listener, CallbackOwner owner)
{
    return m_resizeListeners.add(std::move(listener), owner);
}

ListenerId Stage::addOrientationListener(Listeners<ResizeEvent>::Listener listener, CallbackOwner owner)
{
    return m_orientationListeners.add(std::move(listener), owner);
}

void Stage::removeResizeListener(ListenerId id)
{
    m_resizeListeners.remove(id);
}

void Stage::removeOrientationListener(ListenerId id)
{
    m_orientationListeners.remove(id);
}

QImage Stage::renderToImage() const
{
    QImage image(m_window, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The source is the whole window in content units, strips included, so it fills the image
    // without distortion.
    m_scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(m_window)), m_letterbox.screen, Qt::IgnoreAspectRatio);
    return image;
}

void Stage::removeListenersOf(CallbackOwner owner)
{
    m_resizeListeners.removeOwnedBy(owner);
    m_orientationListeners.removeOwnedBy(owner);
}
