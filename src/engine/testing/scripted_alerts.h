#pragma once

#include "engine/core/clock.h"
#include "engine/platform/alerts.h"

#include <QList>
#include <QStringList>

#include <deque>

class ErrorHook;

// The test form of alerts: records every alert shown and answers as the test says.
// Answers queued with answerNext() are given, in order, to the alerts shown after them, at the
// next step of the (virtual) clock, as a real alert answers after show() has returned.
// An alert with no queued answer stays pending until answer() is called.
class ScriptedAlerts
    : public Alerts
    , public ClockClient
{
public:
    ScriptedAlerts(Clock &clock, const ErrorHook &errors);
    ~ScriptedAlerts() override;

    void show(const Alert &alert, Answer answer) override;

    void answerNext(int buttonIndex);
    // Answers the oldest pending alert now; false when none is pending.
    bool answer(int buttonIndex);

    const QList<Alert> &shown() const { return m_shown; }
    // The messages of the alerts shown, oldest first.
    QStringList shownMessages() const;
    int pendingCount() const { return int(m_pending.size()); }

    std::optional<qint64> nextEventTime() const override;
    void advanceTo(qint64 now) override;
    bool isAnimating() const override { return false; }

private:
    struct Pending
    {
        Answer answer;
        std::optional<int> scripted;
        qint64 shownAt = 0;
    };

    Clock &m_clock;
    const ErrorHook &m_errors;
    QList<Alert> m_shown;
    std::deque<int> m_script;
    std::deque<Pending> m_pending;
};
