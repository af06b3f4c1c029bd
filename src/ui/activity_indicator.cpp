/*
 * Draws the busy box on a layer of its own and routes the busy switch to whichever scene installed
 * itself last. SceneBusyIndicator::show stores the text, installs itself and flips the switch; the
 * switch calls back into handle, which creates or destroys the Handle in its slot. The text item
 * belongs to the ActivityIndicator, not to the Handle, and both helper classes keep a reference to
 * it, so it has to outlive them.
 */
#include "ui/activity_indicator.h"

#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/spinner.h"
#include "lang/lang.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

QString loadingText()
{
    return Lang::text(QStringLiteral("timmer_loading_progress"));
}

} // namespace

ActivityIndicator::Handle::~Handle()
{
    destroy();
}

void ActivityIndicator::Handle::destroy()
{
    // The box doubles as the mark that the handle is live: once it is cleared, a later call, the
    // destructor's included, returns here and cannot remove a text drawn for a newer indicator.
    if (!m_box)
        return;
    if (m_spinner) {
        m_spinner->stop();
        m_spinner->removeSelf();
    }
    m_box->setTouchHandler({});
    m_box->removeSelf();
    m_box.clear();
    m_spinner.clear();
    m_module.removeText();
}

ActivityIndicator::ActivityIndicator(Engine &engine, const AppState &app)
    : m_engine(engine)
    , m_app(app)
{
}

ActivityIndicator::~ActivityIndicator()
{
    if (m_layer)
        m_layer->removeSelf();
}

QPointF ActivityIndicator::boxCentre() const
{
    // Centred across and three quarters down the safe area: from 0 to 480, y is 240 + 120 = 360.
    const QRectF safe = UiStyle::safeArea(m_engine.stage());
    return {safe.center().x(), safe.center().y() + safe.height() / 4.0};
}

std::unique_ptr<ActivityIndicator::Handle> ActivityIndicator::create()
{
    // Its own layer on top of the stage, above the scenes and the overlays.
    if (!m_layer)
        m_layer = new GroupObject(&m_engine.stage().root());
    m_layer->toFront();

    std::unique_ptr<Handle> handle(new Handle(*this));
    const QPointF centre = boxCentre();
    auto *box = new RoundedRectObject(m_layer, QSizeF(boxSize, boxSize), 10);
    box->setFillColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.8f));
    box->setPos(centre);
    box->swallowTouches();
    auto *spinner = new SpinnerObject(m_layer, m_engine.timers(), QSizeF(spinnerSize, spinnerSize));
    spinner->setPos(centre);
    spinner->start();
    handle->m_box = box;
    handle->m_spinner = spinner;
    drawText(loadingText());
    return handle;
}

void ActivityIndicator::drawText(const QString &text)
{
    removeText();
    const QPointF centre = boxCentre();
    m_text = new TextObject(m_layer, text, UiStyle::text(m_app, 12, Qt::white));
    // Its top 15 points below the box's centre: just under the spinner.
    m_text->setAnchor(0.5, 0);
    m_text->setPos(centre.x(), centre.y() + 15);
    m_text->toFront();
}

void ActivityIndicator::removeText()
{
    if (m_text)
        m_text->removeSelf();
    m_text.clear();
}

void ActivityIndicator::setText(const QString &text)
{
    if (!m_text)
        return;
    drawText(text);
}

bool ActivityIndicator::isShowing() const
{
    if (!m_layer)
        return false;
    const QList<DisplayObject *> shown = m_layer->children();
    return std::any_of(shown.cbegin(), shown.cend(), [](const DisplayObject *object) { return !object->isRemoved(); });
}

void ActivityIndicator::setBusyIndicator(bool on)
{
    if (m_handler)
        m_handler->handle(on);
}

void ActivityIndicator::uninstall(SceneBusyIndicator *handler)
{
    // A scene that ends late must not disconnect its successor: if A shows and then B shows, A's
    // end finds B installed and leaves it.
    if (m_handler == handler)
        m_handler = nullptr;
}

SceneBusyIndicator::SceneBusyIndicator(ActivityIndicator &module)
    : m_module(module)
{
}

SceneBusyIndicator::~SceneBusyIndicator()
{
    // The slot is destroyed after this body, and its Handle then removes the box if it still
    // shows.
    m_module.uninstall(this);
}

void SceneBusyIndicator::show(const QString &text)
{
    // Stored before the switch is flipped, because handle reads it while switching on. With the
    // slot already full, the text on screen stays as it is.
    m_text = text.isNull() ? loadingText() : text;
    m_module.install(this);
    m_module.setBusyIndicator(true);
}

void SceneBusyIndicator::handle(bool on)
{
    if (on && !m_slot) {
        m_slot = m_module.create();
        m_module.setText(m_text.isNull() ? loadingText() : m_text);
    } else if (!on && m_slot) {
        m_slot->destroy();
        m_slot.reset();
    }
}
