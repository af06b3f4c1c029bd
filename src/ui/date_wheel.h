#pragma once

#include "app/app_state.h"
#include "engine/core/timers.h"
#include "engine/widgets/picker_wheel.h"

#include <QDate>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class Engine;
class GroupObject;

// mostraData's date wheel: day, month and year columns on a white panel over a dimmed screen,
// with an accept button and, when given, a title. The years are the date pickers' hundred.
// The day column follows the month and year turned to (31 January turned to February shows
// 28 or 29 days, the day clamped), checked every 33 ms while it shows. Accept hands the picked
// day, month and year on unchecked: a turn accepted before the day column caught up may name
// a day the month lacks, and each owner decides what a date it can take is. A touch that
// begins on the backdrop closes it.
class DateWheel
{
public:
    static constexpr int followMs = 33;

    struct Picked
    {
        int day = 0;
        int month = 0; // 1..12
        int year = 0;

        // Invalid when the day does not exist in that month.
        QDate date() const { return QDate(year, month, day); }
    };
    struct Callbacks
    {
        std::function<void(const Picked &picked)> accept;
        std::function<void()> dismiss;
    };

    // An empty `title` leaves the panel without one.
    DateWheel(Engine &engine, const AppState &app, GroupObject &parent, QDate start, const QString &title,
              Callbacks callbacks);
    ~DateWheel();
    DateWheel(const DateWheel &) = delete;
    DateWheel &operator=(const DateWheel &) = delete;

    Picked picked() const;
    PickerWheel *wheel() const { return m_wheel; }
    QRectF acceptRect() const { return m_acceptRect; }
    QRectF panelRect() const { return m_panelRect; }
    // Selects a day, month (1..12) and year as a turn of the wheel would.
    void select(int day, int month, int year);

private:
    void draw(GroupObject &parent, QDate start, const QString &title);
    void follow();
    QList<int> years() const;

    Engine &m_engine;
    const AppState &m_app;
    Callbacks m_callbacks;
    QPointer<GroupObject> m_layer;
    QPointer<PickerWheel> m_wheel;
    TimerId m_timer = 0;
    int m_month = 0;
    int m_year = 0;
    double m_dayWidth = 0;
    QRectF m_acceptRect;
    QRectF m_panelRect;
};
