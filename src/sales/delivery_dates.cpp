/*
 * Counts forward from today to the earliest day an order can be delivered, and decides whether the
 * date already in the cart header still holds. The lead days plus the cut-off's extra day move the
 * candidate first, then the weekly routes may push it further. Single days are tested against the
 * configuration, the FESTIVOS table and the route table. The settled date takes the first delivery
 * date as its lower bound, so that one has to be worked out beforehand.
 */
#include "sales/delivery_dates.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace DeliveryDates {

namespace {

const QString function = QStringLiteral("entrega:fechas");

// Qt numbers the weekdays from Monday (1) to Sunday (7).
QString holidayColumn(QDate day)
{
    static const char *const names[] = {"LunesFestivo",   "MartesFestivo", "MiercolesFestivo", "JuevesFestivo",
                                        "ViernesFestivo", "SabadoFestivo", "DomingoFestivo"};
    // The list starts at Monday, hence the minus one: Sunday (7) reads index 6. The day must be
    // valid, because an invalid QDate has weekday 0.
    return QString::fromLatin1(names[day.dayOfWeek() - 1]);
}

QString routeColumn(QDate day)
{
    static const char *const names[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    return QString::fromLatin1(names[day.dayOfWeek() - 1]);
}

bool isListedHoliday(SalesContext &context, QDate day)
{
    if (!checkDbConn(context.app, context.data, function))
        return false;
    // The last four characters of dia are compared as text, so a row 20240106 matches 6 January of
    // any year.
    const QVariant found = BoundQuery::lastValue(
        context.data.dbConn, QStringLiteral("SELECT 1 FROM FESTIVOS WHERE substr(CAST(dia AS TEXT), -4) = ? LIMIT 1"),
        {day.toString(QStringLiteral("MMdd"))}, function);
    return found.isValid() && !found.isNull();
}

std::optional<qint64> deliveryAddressCode(SalesContext &context)
{
    const CartHeader &header = context.data.cartHeader;
    // A code of 0 counts as no address chosen, and the search by street follows.
    if (header.codigo_entrega && *header.codigo_entrega != 0)
        return header.codigo_entrega;
    const QVariant code = BoundQuery::lastValue(
        context.data.dbConn, QStringLiteral("SELECT codigo FROM DireccionEnvioClients WHERE dom_entrega = ? LIMIT 1"),
        {header.dom_entrega}, function);
    if (!code.isValid() || code.isNull())
        return std::nullopt;
    return qint64(Values::numberOrZero(code));
}

std::optional<QTime> cutOffTime(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    bool hourRead = false;
    bool minuteRead = false;
    // A failed toInt gives 0, which would pass for midnight, so both flags are checked as well as
    // the range. "14:30" gives 14:30, "25:00" gives nothing, and a third part such as seconds is
    // ignored.
    const QTime time(parts.at(0).trimmed().toInt(&hourRead), parts.at(1).trimmed().toInt(&minuteRead));
    if (!hourRead || !minuteRead || !time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

bool isWorkingDay(SalesContext &context, QDate day)
{
    // The weekday flag comes from the configuration, so a flagged weekday is settled without a
    // query.
    if (context.data.configuration.flag(holidayColumn(day)))
        return false;
    return !isListedHoliday(context, day);
}

bool isDeliveryRouteDay(SalesContext &context, QDate day)
{
    if (!checkDbConn(context.app, context.data, function))
        return false;
    QSqlDatabase &db = context.data.dbConn;
    // A route table without address codes (an older back office) holds general rows only.
    if (!db.record(QStringLiteral("RUTES_SEMANALS")).contains(QStringLiteral("CodigoDireccion"))) {
        const QString sql = QStringLiteral("SELECT ") + routeColumn(day)
            + QStringLiteral(" FROM RUTES_SEMANALS WHERE Semana = 0 LIMIT 1");
        return Values::readFlag(BoundQuery::lastValue(db, sql, {}, function)).value_or(false);
    }
    const std::optional<qint64> address = deliveryAddressCode(context);
    // A column name cannot be bound as a value, so it is joined into the text; it comes from the
    // fixed list in routeColumn. The descending order puts the address's own row before the
    // general one: for address 7 with rows 0 and 7, row 7 decides, even when its flag is off.
    const QString sql = QStringLiteral("SELECT ") + routeColumn(day)
        + QStringLiteral(" FROM RUTES_SEMANALS WHERE Semana = 0 AND (CodigoDireccion = 0 OR CodigoDireccion = ?) "
                         "ORDER BY CodigoDireccion DESC LIMIT 1");
    const QVariant flag = BoundQuery::lastValue(db, sql, {address ? QVariant(*address) : QVariant(0)}, function);
    return Values::readFlag(flag).value_or(false);
}

int cutOffExtraDays(const SalesContext &context)
{
    const std::optional<QTime> cutOff = cutOffTime(context.app.settings.horaLimiteEntrega);
    if (!cutOff)
        return 0;
    const QDateTime now = context.now();
    return now > QDateTime(now.date(), *cutOff) ? 1 : 0;
}

bool isDeliveryDay(SalesContext &context, QDate day)
{
    bool delivers = true;
    if (context.app.settings.checkFestivos)
        delivers = isWorkingDay(context, day);
    // Routes are looked up only for a day that holidays have not already ruled out; with both
    // settings off, every day delivers.
    if (delivers && context.data.hasWeeklyRoutes)
        delivers = isDeliveryRouteDay(context, day);
    return delivers;
}

QDate firstDeliveryDate(SalesContext &context)
{
    const QDate today = context.today();
    const int lastYear = today.year() + 1;
    QDate candidate = today;
    int left = context.app.settings.diasEntrega + cutOffExtraDays(context);
    // With holidays on, only working days use up the count: on a Friday with 2 days left and the
    // weekend flagged, Saturday and Sunday are passed over and Tuesday is the result.
    if (context.app.settings.checkFestivos) {
        // Today itself never counts as one of the lead days.
        while (candidate.year() <= lastYear && left > 0) {
            candidate = candidate.addDays(1);
            if (isWorkingDay(context, candidate))
                --left;
        }
    } else if (left > 0) {
        candidate = candidate.addDays(left);
    }
    // The candidate itself is tested first and stays when a route serves it. The year bound ends
    // the search when no route day exists.
    if (context.data.hasWeeklyRoutes) {
        while (candidate.year() <= lastYear && !isDeliveryDay(context, candidate))
            candidate = candidate.addDays(1);
    }
    // Plain addition of lead days has no year bound of its own, so the limit is applied here for
    // all paths.
    return std::min(candidate, QDate(lastYear + 1, 1, 1));
}

QDate settledDate(SalesContext &context, QDate first)
{
    const std::optional<QDate> stored = fromStored(context.data.cartHeader.fecha_envio);
    if (!stored || *stored < first)
        return first;
    if (context.data.hasWeeklyRoutes && !isDeliveryDay(context, *stored))
        return first;
    return *stored;
}

std::optional<QDate> fromStored(const QString &text)
{
    if (text.size() != 8)
        return std::nullopt;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QString toStored(QDate day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace DeliveryDates
