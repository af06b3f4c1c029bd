#include "engine/testing/scripted_alerts.h"

#include "engine/core/error_hook.h"

ScriptedAlerts::ScriptedAlerts(Clock &clock, const ErrorHook &errors)
    : m_clock(clock)
    , m_errors(errors)
{
    m_clock.addClient(this);
}

ScriptedAlerts::~ScriptedAlerts()
{
    m_clock.removeClient(this);
}

void ScriptedAlerts::show(const Alert &alert, Answer answer)
{
    m_shown.append(alert);
    Pending pending{std::move(answer), std::nullopt, m_clock.now()};
    if (!m_script.empty()) {
        pending.scripted = m_script.front();
        m_script.pop_front();
    }
    m_pending.push_back(std::move(pending));
    m_clock.wake();
}

void ScriptedAlerts::answerNext(int buttonIndex)
{
    m_script.push_back(buttonIndex);
}

bool ScriptedAlerts::answer(int buttonIndex)
{
    if (m_pending.empty())
        return false;
    Pending pending = std::move(m_pending.front());
    m_pending.pop_front();
    if (pending.answer)
        m_errors.guard([&] { pending.answer(buttonIndex); });
    return true;
}

std::optional<qint64> ScriptedAlerts::nextEventTime() const
{
    // Only the oldest can be answered: the script follows the order the alerts were shown in.
    if (!m_pending.empty() && m_pending.front().scripted)
        return m_pending.front().shownAt;
    return std::nullopt;
}

void ScriptedAlerts::advanceTo(qint64)
{
    // Answer in the order shown, but never past an alert the test answers by hand.
    while (!m_pending.empty() && m_pending.front().scripted)
        answer(*m_pending.front().scripted);
}

QStringList ScriptedAlerts::shownMessages() const
{
    QStringList messages;
    for (const Alert &alert : m_shown)
        messages << alert.message;
    return messages;
}
