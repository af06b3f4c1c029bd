#pragma once

#include "engine/core/error_hook.h"

#include <QtGlobal>

#include <functional>
#include <map>

using ListenerId = quint64;

// A list of event listeners, called in the order they were added. A listener may remove
// itself (or another) while the event is delivered; one that throws goes to the error hook
// and the others still hear the event.
template<typename Event>
class Listeners
{
public:
    using Listener = std::function<void(const Event &)>;

    explicit Listeners(const ErrorHook &errors)
        : m_errors(errors)
    {
    }

    ListenerId add(Listener listener)
    {
        const ListenerId id = m_nextId++;
        m_listeners.emplace(id, std::move(listener));
        return id;
    }
    bool remove(ListenerId id) { return m_listeners.erase(id) > 0; }
    bool isEmpty() const { return m_listeners.empty(); }

    void notify(const Event &event) const
    {
        const std::map<ListenerId, Listener> listeners = m_listeners;
        for (const auto &[id, listener] : listeners) {
            if (m_listeners.count(id))
                m_errors.guard([&] { listener(event); });
        }
    }

private:
    const ErrorHook &m_errors;
    std::map<ListenerId, Listener> m_listeners;
    ListenerId m_nextId = 1;
};
