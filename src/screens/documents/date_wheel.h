#pragma once

#include "engine/core/timers.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class Engine;
class GroupObject;
class PickerWheel;
struct AppState;

// mostraData: the date wheel of the history and the receipts, over a backdrop that dims the
// screen. Three columns: the days of the chosen month, the twelve month names and the hundred
// years of the date pickers. While it shows it looks at the wheel every 33 ms and gives the
// day column the days of the month chosen (keeping the day, at most the month's last). The
// accept button hands the date on as YYYYMMDD when the day exists in that month; otherwise
// the alert `date` / `error_date` shows and the wheel stays. A touch on the backdrop closes
// it without a date.
class DocumentDateWheel
{
public:
    static constexpr int checkMs = 33;
    using Accepted = std::function<void(const QString &databaseDate)>;

    // `years` are the wheel's years (the date pickers' hundred); `start` is shown first.
    DocumentDateWheel(Engine &engine, const AppState &app, GroupObject &parent, const QRectF &screen, const QDate &start,
              const QList<int> &years, Accepted accepted, std::function<void()> closed);
    ~DocumentDateWheel();
    DocumentDateWheel(const DocumentDateWheel &) = delete;
    DocumentDateWheel &operator=(const DocumentDateWheel &) = delete;

    // The chosen date, for the screen tests; and turning the wheel as a finger would.
    QDate chosen() const;
    void choose(int day, int month, int year);
    void accept();
    QRectF acceptButtonRect() const { return m_acceptRect; }

private:
    void followMonth();

    Engine &m_engine;
    QList<int> m_years;
    QPointer<GroupObject> m_group;
    PickerWheel *m_wheel = nullptr;
    TimerId m_timer = 0;
    int m_month = 0;
    int m_year = 0;
    double m_dayWidth = 0;
    QRectF m_acceptRect;
    Accepted m_accepted;
    std::function<void()> m_closed;
};
