#pragma once

#include "engine/core/callback_owner.h"
#include "engine/core/error_hook.h"

#include <QtGlobal>

#include <functional>
#include <map>

using ListenerId = quint64;

// A list of event listeners, called in the order they were added. A listener may remove
// itself (or another) while the event is delivered; one that throws goes to the error hook
// and the others still hear the event. A listener added for an owner goes with the owner's
// other callbacks (removeOwnedBy).
template<typename Event>
class Listeners
{
public:
    using Listener = std::function<void(const Event &)>;

    explicit Listeners(const ErrorHook &errors)
        : m_errors(errors)
    {
    }

    ListenerId add(Listener listener, CallbackOwner owner = nullptr)
    {
        const ListenerId id = m_nextId++;
        m_listeners.emplace(id, Entry{std::move(listener), owner});
        return id;
    }
    bool remove(ListenerId id) { return m_listeners.erase(id) > 0; }
    void removeOwnedBy(CallbackOwner owner)
    {
        if (!owner)
            return;
        std::erase_if(m_listeners, [owner](const auto &item) { return item.second.owner == owner; });
    }
    bool isEmpty() const { return m_listeners.empty(); }

    void notify(const Event &event) const
    {
        const std::map<ListenerId, Entry> listeners = m_listeners;
        for (const auto &[id, entry] : listeners) {
            if (m_listeners.count(id))
                m_errors.guard([&] { entry.listener(event); });
        }
    }

private:
    struct Entry
    {
        Listener listener;
        CallbackOwner owner = nullptr;
    };

    const ErrorHook &m_errors;
    std::map<ListenerId, Entry> m_listeners;
    ListenerId m_nextId = 1;
};
