/*
 * Keeps key handlers in a map ordered by id and offers an event to them in turn until one consumes
 * it. A Qt event is first reduced to a name and a phase, then takes the same path as a plain
 * KeyEvent. Auto-repeats and keys without a name stop before any handler.
 */
#include "engine/core/key_events.h"

#include <QKeyEvent>
#include <QKeySequence>

KeyEvents::KeyEvents(const ErrorHook &errors)
    : m_errors(errors)
{
}

ListenerId KeyEvents::addHandler(Handler handler, CallbackOwner owner)
{
    const ListenerId id = m_nextId++;
    m_handlers.emplace(id, Entry{std::move(handler), owner});
    return id;
}

void KeyEvents::removeHandlersOf(CallbackOwner owner)
{
    // Null marks handlers added without an owner; matching on it would remove all of those.
    if (!owner)
        return;
    std::erase_if(m_handlers, [owner](const auto &item) { return item.second.owner == owner; });
}

bool KeyEvents::removeHandler(ListenerId id)
{
    return m_handlers.erase(id) > 0;
}

bool KeyEvents::dispatch(const KeyEvent &event) const
{
    // Walks a copy, so a handler may add or remove others mid-event. The lookup in the live map
    // skips one removed meanwhile; one added now first hears the next event.
    const std::map<ListenerId, Entry> handlers = m_handlers;
    for (const auto &[id, entry] : handlers) {
        if (!m_handlers.count(id))
            continue;
        bool consumed = true; // a handler that throws has taken the event with it
        m_errors.guard([&] { consumed = entry.handler(event); });
        if (consumed)
            return true;
    }
    return false;
}

bool KeyEvents::dispatch(const QKeyEvent &event) const
{
    if (event.isAutoRepeat())
        return false;
    const std::optional<QString> name = keyName(event.key());
    if (!name)
        return false;
    const KeyPhase phase = event.type() == QEvent::KeyRelease ? KeyPhase::Up : KeyPhase::Down;
    return dispatch(KeyEvent{*name, phase});
}

std::optional<QString> KeyEvents::keyName(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Back:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        return QStringLiteral("back");
    case Qt::Key_unknown:
    case 0:
        return std::nullopt;
    default:
        break;
    }
    const QString name = QKeySequence(qtKey).toString().toLower();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}
