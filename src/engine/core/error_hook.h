#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Where errors that escape an event handler go. A timer, transition, touch, tap, key or scene
// handler that throws is abandoned at that point; the engine passes the message to the hook and
// carries on with the next event, so one faulty handler never takes the app down.
class ErrorHook
{
public:
    using Handler = std::function<void(const QString &message)>;

    // The handler in force; without one, errors go to qWarning.
    void setHandler(Handler handler);
    void report(const QString &message) const;

    // Runs `action`, turning an escaping exception into a report. Returns false when one escaped.
    template<typename Action>
    bool guard(Action &&action) const
    {
        try {
            std::forward<Action>(action)();
            return true;
        } catch (const std::exception &error) {
            report(QString::fromUtf8(error.what()));
        } catch (...) {
            report(QStringLiteral("unknown error"));
        }
        return false;
    }

private:
    Handler m_handler;
};
