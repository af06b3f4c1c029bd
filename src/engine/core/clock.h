#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

// Something the clock drives: timers, transitions, scene effects.
class ClockClient
{
public:
    virtual ~ClockClient() = default;
    // The next instant (ms on the clock) at which something discrete happens: a timer fires,
    // a transition starts or ends. Empty when nothing is pending.
    virtual std::optional<qint64> nextEventTime() const = 0;
    // Brings everything up to `now`; runs what is due.
    virtual void advanceTo(qint64 now) = 0;
    // Whether this client needs every frame (an animation is running), not only its events.
    virtual bool isAnimating() const = 0;
};

// The engine's one clock: milliseconds since the engine started.
//
// Real: driven by Qt's event loop, ticking once a frame (60 a second) while an animation runs,
// and otherwise waking only when the next timer or transition event falls due.
// Virtual: stands still until a test calls advance(ms), which runs everything that falls due
// in between in time order, with now() reading each event's own instant while it runs.
class Clock : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Real, Virtual };

    explicit Clock(Mode mode, QObject *parent = nullptr);
    ~Clock() override;

    Mode mode() const { return m_mode; }
    qint64 now() const;

    void addClient(ClockClient *client);
    void removeClient(ClockClient *client);
    // Clients call this when they take on work, so a real clock starts ticking.
    void wake();

    // Virtual clock only: moves time on by `milliseconds`, running what falls due in order.
    void advance(qint64 milliseconds);

private:
    void tick();
    void reschedule();
    std::optional<qint64> nextEventTime() const;
    void advanceClientsTo(qint64 instant);

    Mode m_mode;
    QElapsedTimer m_elapsed;
    qint64 m_virtualNow = 0;
    QTimer m_frameTimer;
    std::vector<ClockClient *> m_clients;
};
