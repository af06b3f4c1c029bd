#include "screens/documents/date_wheel.h"

#include "app/app_state.h"
#include "app/calendar.h"
#include "app/date_text.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/picker_wheel.h"
#include "lang/lang.h"
#include "ui/flat_button.h"
#include "ui/tap_area.h"
#include "ui/ui_style.h"

namespace {

constexpr int dayColumn = 0;
constexpr int monthColumn = 1;
constexpr int yearColumn = 2;

PickerWheel::Column dayLabels(int month, int year, int selected, double width)
{
    QStringList labels;
    for (int day : Calendar::daysTable(month, year))
        labels.append(QString::number(day));
    return {labels, selected, width, Qt::AlignCenter};
}

} // namespace

DocumentDateWheel::DocumentDateWheel(Engine &engine, const AppState &app, GroupObject &parent, const QRectF &screen,
                                     const QDate &start, const QList<int> &years, Accepted accepted,
                                     std::function<void()> closed)
    : m_engine(engine)
    , m_years(years)
    , m_group(new GroupObject(&parent))
    , m_month(start.month())
    , m_year(start.year())
    , m_accepted(std::move(accepted))
    , m_closed(std::move(closed))
{
    TapArea::add(*m_group, screen, QColor(0, 0, 0, 110), [this] {
        if (m_closed)
            m_closed();
    });
    const double width = qMin(screen.width(), 360.0);
    const double rowHeight = 34;
    const double wheelHeight = rowHeight * 5;
    const double buttonHeight = 40;
    const QRectF panel(screen.center().x() - width / 2, screen.bottom() - wheelHeight - buttonHeight, width,
                       wheelHeight + buttonHeight);
    auto *background = new RectObject(m_group, panel.size());
    background->setAnchor(0, 0);
    background->setPos(panel.topLeft());
    background->setFillColor(Qt::white);
    background->swallowTouches();

    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(Lang::text(QStringLiteral("date_month_%1").arg(month)));
    QStringList yearLabels;
    for (int year : m_years)
        yearLabels.append(QString::number(year));
    const int yearIndex = qMax(0, int(m_years.indexOf(start.year())));
    PickerWheel::Options options;
    options.id = QStringLiteral("dates");
    options.width = width;
    options.rowHeight = rowHeight;
    options.fontSize = 15;
    m_dayWidth = width * 0.2;
    options.columns = {dayLabels(m_month, m_year, start.day() - 1, m_dayWidth),
                       {months, start.month() - 1, width * 0.5},
                       {yearLabels, yearIndex, 0}};
    m_wheel = new PickerWheel(m_group, options);
    m_wheel->setAnchor(0, 0);
    m_wheel->setPos(panel.left(), panel.top() + buttonHeight);

    m_acceptRect = QRectF(panel.left(), panel.top(), width, buttonHeight);
    TextObject::Style style = UiStyle::text(app, 14, Qt::white);
    style.bold = true;
    auto *button = new FlatButton(m_group, m_acceptRect.size(), Lang::text(QStringLiteral("action_accept")).toUpper(),
                                  style, UiStyle::color(app.settings.colorBarra));
    button->setPos(m_acceptRect.topLeft());
    button->setOnRelease([this] { accept(); });

    m_timer = m_engine.timers().performWithDelay(
        checkMs, [this](const TimerEvent &) { followMonth(); }, Timers::Forever);
}

DocumentDateWheel::~DocumentDateWheel()
{
    if (m_timer)
        m_engine.timers().cancel(m_timer);
    if (m_group)
        m_group->removeSelf();
}

QDate DocumentDateWheel::chosen() const
{
    const int year = m_wheel->value(yearColumn).label.toInt();
    return QDate(year, m_wheel->value(monthColumn).index + 1, m_wheel->value(dayColumn).index + 1);
}

void DocumentDateWheel::choose(int day, int month, int year)
{
    m_wheel->setSelectedIndex(yearColumn, int(m_years.indexOf(year)));
    m_wheel->setSelectedIndex(monthColumn, month - 1);
    followMonth();
    m_wheel->setSelectedIndex(dayColumn, day - 1);
}

// The day column follows the month and, for February, a change between a leap and a common
// year; the day chosen stays, but never beyond the month's last.
void DocumentDateWheel::followMonth()
{
    const int month = m_wheel->value(monthColumn).index + 1;
    const int year = m_wheel->value(yearColumn).label.toInt();
    if (Calendar::daysInMonth(month, year) != Calendar::daysInMonth(m_month, m_year)) {
        const int day = qMin(m_wheel->value(dayColumn).index + 1, Calendar::daysInMonth(month, year));
        m_wheel->setColumn(dayColumn, dayLabels(month, year, day - 1, m_dayWidth));
        m_wheel->setSelectedIndex(dayColumn, day - 1);
    }
    m_month = month;
    m_year = year;
}

void DocumentDateWheel::accept()
{
    const int day = m_wheel->value(dayColumn).index + 1;
    const int month = m_wheel->value(monthColumn).index + 1;
    const int year = m_wheel->value(yearColumn).label.toInt();
    if (!DateText::isValidDayOfMonth(day, month, year) || day > Calendar::daysInMonth(month, year)) {
        m_engine.alerts().show({Lang::text(QStringLiteral("date")),
                                Lang::text(QStringLiteral("error_date")),
                                {Lang::text(QStringLiteral("action_accept"))}},
                               [](int) {});
        return;
    }
    const QString date = QStringLiteral("%1%2%3")
                             .arg(year, 4, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'));
    if (m_accepted)
        m_accepted(date);
}
