#pragma once

#include "engine/core/listeners.h"

#include <QString>

#include <optional>

class QKeyEvent;

enum class KeyPhase { Down, Up };

struct KeyEvent
{
    QString keyName; // "back" for the back key; otherwise Qt's name of the key, lower case
    KeyPhase phase = KeyPhase::Down;
};

// Key events for the whole app. Handlers run in the order they were added until one answers
// true (consumed). On the desktop Escape and Backspace stand in for a phone's back key.
class KeyEvents
{
public:
    using Handler = std::function<bool(const KeyEvent &)>;

    explicit KeyEvents(const ErrorHook &errors);

    ListenerId addHandler(Handler handler, CallbackOwner owner = nullptr);
    bool removeHandler(ListenerId id);
    void removeHandlersOf(CallbackOwner owner);

    // Delivers an event; true when a handler consumed it.
    bool dispatch(const KeyEvent &event) const;
    // Delivers a Qt key event (press or release); true when consumed.
    bool dispatch(const QKeyEvent &event) const;

    static std::optional<QString> keyName(int qtKey);

private:
    const ErrorHook &m_errors;
    struct Entry
    {
        Handler handler;
        CallbackOwner owner = nullptr;
    };

    std::map<ListenerId, Entry> m_handlers;
    ListenerId m_nextId = 1;
};
