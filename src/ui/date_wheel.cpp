/*
 * Builds the date picker's layer and keeps its day column as long as the month turned to. The
 * constructor draws everything and starts an endless timer; each tick calls follow, which compares
 * the wheel's month and year with the last ones seen, m_month and m_year, and rebuilds the days
 * when the lengths differ. select goes through the same follow, and the accept button reports what
 * picked reads at that moment.
 */
#include "ui/date_wheel.h"

#include "app/calendar.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/picker_wheel.h"
#include "lang/lang.h"
#include "ui/flat_button.h"
#include "ui/ui_style.h"

namespace {

QStringList numbers(const QList<int> &values)
{
    QStringList labels;
    for (const int value : values)
        labels.append(QString::number(value));
    return labels;
}

QStringList monthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(Lang::text(QStringLiteral("date_month_") + QString::number(month)));
    return names;
}

} // namespace

DateWheel::DateWheel(Engine &engine, const AppState &app, GroupObject &parent, QDate start, const QString &title,
                     Callbacks callbacks)
    : m_engine(engine)
    , m_app(app)
    , m_callbacks(std::move(callbacks))
{
    draw(parent, start, title);
    m_timer = m_engine.timers().performWithDelay(
        followMs, [this](const TimerEvent &) { follow(); }, Timers::Forever);
}

DateWheel::~DateWheel()
{
    // The timer's callback holds a bare this and repeats forever, so it has to stop before the
    // object goes.
    m_engine.timers().cancel(m_timer);
    if (m_layer)
        m_layer->removeSelf();
}

QList<int> DateWheel::years() const
{
    return m_app.years.isEmpty() ? Calendar::pickerYears(QDate::currentDate().year()).years : m_app.years;
}

void DateWheel::draw(GroupObject &parent, QDate start, const QString &title)
{
    const Stage &stage = m_engine.stage();
    const QRectF safe = UiStyle::safeArea(stage);
    const double bar = m_app.barHeight;
    m_layer = new GroupObject(&parent);
    auto *backdrop = new RectObject(m_layer, safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began && m_callbacks.dismiss)
            m_callbacks.dismiss();
        return true;
    });

    const double width = std::min(safe.width() - 20, 320.0);
    // One bar stays free above the panel and two below: a safe area from 0 to 480 with a bar of 40
    // gives a panel from 40 to 400.
    m_panelRect = QRectF(safe.center().x() - width / 2, safe.top() + bar, width, safe.height() - 3 * bar);
    auto *panel = new RectObject(m_layer, m_panelRect.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panelRect.topLeft());
    panel->setFillColor(Qt::white);
    panel->swallowTouches();
    if (!title.isEmpty()) {
        auto *heading = new TextObject(m_layer, title, UiStyle::text(m_app, 12));
        heading->setAnchor(0.5, 0);
        heading->setPos(m_panelRect.center().x(), m_panelRect.top() + 8);
    }
    auto *rule = new RectObject(m_layer, QSizeF(width, 1));
    rule->setAnchor(0, 0);
    rule->setPos(m_panelRect.left(), m_panelRect.top() + 30);
    rule->setFillColor(Qt::black);

    const QList<int> yearList = years();
    PickerWheel::Options options;
    options.id = QStringLiteral("fecha");
    options.width = width;
    // The 31 is the heading's 30 points plus the rule's 1; the bar is the accept button at the
    // bottom.
    const double room = m_panelRect.height() - 31 - bar;
    // The | 1 makes the count odd, so that one row sits in the middle. Where 4 rows fit, 4 | 1 =
    // 5, and the next line keeps all five inside the room by limiting each to a fifth of it.
    options.visibleRows = std::clamp(int(room / options.rowHeight) | 1, 1, 5);
    options.rowHeight = std::min(40.0, room / options.visibleRows);
    m_dayWidth = width * 0.2;
    // Indexes count from 0, so 31 January selects 30 and 0. A start year missing from the list
    // gives -1, which max turns into the first year.
    options.columns = {{numbers(Calendar::daysTable(start.month(), start.year())), start.day() - 1, m_dayWidth},
                       {monthNames(), start.month() - 1, width * 0.5},
                       {numbers(yearList), std::max(0, int(yearList.indexOf(start.year()))), 0}};
    m_wheel = new PickerWheel(m_layer, options);
    m_wheel->setAnchor(0.5, 0);
    m_wheel->setPos(m_panelRect.center().x(), m_panelRect.top() + 31 + (room - m_wheel->size().height()) / 2);
    m_month = start.month();
    m_year = start.year();

    m_acceptRect = QRectF(m_panelRect.left(), m_panelRect.bottom() - bar, width, bar);
    auto *accept =
        new FlatButton(m_layer, m_acceptRect.size(), Lang::upper(Lang::text(QStringLiteral("action_accept"))),
                       UiStyle::text(m_app, 14, Qt::white), UiStyle::color(m_app.settings.colorAuxiliar1));
    accept->setPos(m_acceptRect.topLeft());
    accept->setOnRelease([this] {
        if (m_callbacks.accept)
            m_callbacks.accept(picked());
    });
}

DateWheel::Picked DateWheel::picked() const
{
    // Without a wheel the month stays 0, which follow takes as nothing picked.
    if (!m_wheel)
        return {};
    return {m_wheel->value(0).label.toInt(), m_wheel->value(1).index + 1, m_wheel->value(2).label.toInt()};
}

void DateWheel::select(int day, int month, int year)
{
    if (!m_wheel)
        return;
    // Month and year go first, and follow gives the day column its new length before the day is
    // chosen: from February to 31 March, index 30 exists only after the rebuild.
    m_wheel->setSelectedIndex(1, month - 1);
    m_wheel->setSelectedIndex(2, int(years().indexOf(year)));
    follow();
    m_wheel->setSelectedIndex(0, day - 1);
}

// The day column is rebuilt only when the month's length changes with the month or the year.
void DateWheel::follow()
{
    const Picked now = picked();
    if (now.month < 1)
        return;
    const int before = Calendar::daysInMonth(m_month, m_year);
    const int after = Calendar::daysInMonth(now.month, now.year);
    // From 31 January to February 2023, after is 28 and the day becomes 28, index 27. From July to
    // August both lengths are 31 and the column stays untouched.
    if (after != before) {
        const int day = std::min(std::max(now.day, 1), after);
        m_wheel->setColumn(0, {numbers(Calendar::daysTable(now.month, now.year)), day - 1, m_dayWidth});
    }
    m_month = now.month;
    m_year = now.year;
}
