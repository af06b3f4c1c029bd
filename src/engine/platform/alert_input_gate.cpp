#include "engine/platform/alert_input_gate.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace {

bool isPersonsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

AlertInputGate::AlertInputGate(QWidget *window)
    : m_window(window)
{
    // On the application: text fields and web views come and go inside the window.
    qApp->installEventFilter(this);
}

AlertInputGate::~AlertInputGate()
{
    qApp->removeEventFilter(this);
}

void AlertInputGate::holdWhile(QWidget *alert)
{
    m_alerts.removeAll(nullptr);
    m_alerts.append(alert);
}

bool AlertInputGate::isHolding() const
{
    return std::any_of(m_alerts.cbegin(), m_alerts.cend(),
                       [](const QPointer<QWidget> &alert) { return alert && alert->isVisible(); });
}

// A widget of the window itself: an alert is a window of its own, so its buttons stay usable.
bool AlertInputGate::isInWindow(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return m_window && widget && (widget == m_window || m_window->isAncestorOf(widget));
}

bool AlertInputGate::eventFilter(QObject *watched, QEvent *event)
{
    if (isPersonsInput(event->type()) && isInWindow(watched) && isHolding()) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
