// The delivery form's date row: the first day the order can be delivered, the date the order
// keeps, the cut-off notice and the date wheel that picks another day.
#include "screens/cart/delivery_overlay.h"

#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "sales/delivery_dates.h"
#include "startup/application.h"
#include "ui/date_wheel.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

QString alertDate(QDate day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// Shows a message with a single accept button; no handler is passed, so nothing here depends on
// the answer.
void notify(const ScreenCallbacks &callbacks, const QString &title, const QString &message)
{
    callbacks.ask({title, message, {text("action_accept")}});
}

} // namespace

// Besides returning the day, this shows the current and the first date when the setting asks for
// it. Call it once per action and keep the result, as each call shows the message again.
QDate DeliveryOverlay::firstDeliveryDate()
{
    SalesContext &sales = m_context.app.sales();
    const QDate first = DeliveryDates::firstDeliveryDate(sales);
    if (app().settings.showAlertFechaEntrega)
        notify(callbacks(), text("common_delivery_date"),
               text("common_current_date") + QStringLiteral(": ") + alertDate(sales.today()) + QStringLiteral("\r\n")
                   + text("minium_date") + QStringLiteral(": ") + alertDate(first));
    return first;
}

// Drawing the row settles the order's date, even when the user touches nothing.
void DeliveryOverlay::settleDate()
{
    SalesContext &sales = m_context.app.sales();
    // The settled date is written back to the header in stored form, so the row, the wheel's start
    // day and the order all read the same value.
    const QDate shown = DeliveryDates::settledDate(sales, firstDeliveryDate());
    sales.data.cartHeader.fecha_envio = DeliveryDates::toStored(shown);
}

// A non-empty general text wins over the cut-off text and ignores both arguments. Otherwise a
// limit of "14:30" supplies "14" and "30" as the first two values and amount as the third; a
// missing part becomes an empty string, since value() tolerates an index past the end.
QString DeliveryOverlay::cutOffInformation(const char *withParams, int amount) const
{
    const QString information = text("delivery_date_information");
    if (!information.isEmpty())
        return QString(information).replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    const QStringList cutOff = app().settings.horaLimiteEntrega.split(QLatin1Char(':'));
    return Lang::format(QString::fromLatin1(withParams),
                        {cutOff.value(0).trimmed(), cutOff.value(1).trimmed(), QString::number(amount)});
}

void DeliveryOverlay::alertCutOff()
{
    if (DeliveryDates::cutOffExtraDays(m_context.app.sales()) == 0)
        return;
    // The hours count one day more than the setting: with diasEntrega at 1 the message gets 24 * 2
    // = 48.
    notify(callbacks(), text("common_delivery_date"),
           cutOffInformation("delivery_date_information_in_hours_with_params", 24 * (app().settings.diasEntrega + 1)));
}

// Returns the row's bottom, where the next row starts. Only the setting MOSTRAREDITAR adds the
// touch area and the calendar button; with other values the date is shown but cannot be changed.
double DeliveryOverlay::drawDateRow(double top)
{
    const double height = app().barHeight / 1.2;
    const double width = m_formRect.width();
    m_rowIds.append(QStringLiteral("entrega"));
    // Must run before the header is read below, or the row would show the date from before it was
    // settled.
    settleDate();
    label(QStringLiteral("common_delivery_date"), top, height, false);
    const std::optional<QDate> shown = DeliveryDates::fromStored(m_context.app.data().cartHeader.fecha_envio);
    auto *date =
        new TextObject(&m_form->content(), shown ? shown->toString(QStringLiteral("dd-MM-yyyy")) : QString(),
                       UiStyle::text(app(), app().isPhone ? 14 : 10, UiStyle::color(app().settings.colorAuxiliar1)));
    date->setAnchor(0, 0.5);
    date->setPos(width * 0.3, top + height / 2);
    m_values.insert(QStringLiteral("entrega"), date);
    alertCutOff();
    if (app().settings.dataEntrega != QLatin1String("MOSTRAREDITAR"))
        return top + height;

    auto *row = new RectObject(&m_form->content(), QSizeF(width, height));
    row->setAnchor(0, 0);
    row->setPos(0, top);
    row->setFillColor(Qt::transparent);
    row->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended)
            openWheel();
        return true;
    });
    // With a bar height of 48 the row is 40 high and the button takes the cap of 30, centred 5
    // below the row's top.
    const double size = std::min(height - 4, 30.0);
    m_calendarButton =
        new FlatButton(&m_form->content(), QSizeF(size, size), QString(), UiStyle::text(app(), 10), Qt::transparent);
    m_calendarButton->setPos(width * 0.7, top + (height - size) / 2);
    auto *icon = new ImageObject(m_calendarButton,
                                 m_context.app.engine().directories().filePath(
                                     Directories::Base::Resource, QStringLiteral("images/calendar_month_40.png")));
    icon->setSize(QSizeF(size, size));
    icon->setAnchor(0, 0);
    m_calendarButton->setOnRelease([this] { openWheel(); });
    return top + height;
}

// Both the row and its calendar button lead here, so a second call while the wheel is open is
// ignored.
void DeliveryOverlay::openWheel()
{
    if (m_wheel)
        return;
    dropNativeFocus();
    // An empty or unreadable stored date makes the wheel start at today.
    const QDate start =
        DeliveryDates::fromStored(m_context.app.data().cartHeader.fecha_envio).value_or(m_context.app.sales().today());
    DateWheel::Callbacks wheel;
    wheel.accept = [this](const DateWheel::Picked &picked) { acceptDate(picked.day, picked.month, picked.year); };
    wheel.dismiss = [this] {
        // The wheel goes after the touch that closes it; the form's fields come back.
        callbacks().later(0, [this] { closeWheel(); });
    };
    m_wheel = std::make_unique<DateWheel>(engine(), app(), view(), start,
                                          Lang::text(QStringLiteral("request_delivery_date")), wheel);
    // The guard makes the form ignore one touch meant for the wheel; takesGuardedTouch uses it up.
    // The wheel is already set at this point, which is what makes the next call hide the native
    // fields.
    m_touchGuard = true;
    updateFieldVisibility();
}

// Called from a later step and never directly by the wheel's callbacks. The redraw shows the
// accepted date and brings the fields back.
void DeliveryOverlay::closeWheel()
{
    m_wheel.reset();
    m_touchGuard = false;
    redraw();
}

void DeliveryOverlay::refuseDate(const QString &message)
{
    notify(callbacks(), text("error_delivery_date_not_available"), message);
}

// Checks run from cheap to specific: a real calendar day, not before the first delivery day, and a
// day with delivery. A refusal returns with the header untouched and the wheel still open, so
// another day can be picked.
void DeliveryOverlay::acceptDate(int day, int month, int year)
{
    const QDate picked(year, month, day);
    // Day, month and year arrive separately, so 30 February is possible here and gives an invalid
    // QDate.
    if (!picked.isValid()) {
        refuseDate(text("error_delivery_date_not_available"));
        return;
    }
    SalesContext &sales = m_context.app.sales();
    const QDate first = firstDeliveryDate();
    if (picked < first) {
        QString message = text("error_delivery_date_minium_to") + QLatin1Char(' ') + alertDate(first);
        // The cut-off is explained only if a limit hour is set. This text counts days, so a
        // diasEntrega of 1 gives 2.
        if (!app().settings.horaLimiteEntrega.isEmpty())
            message += QLatin1Char('\n')
                + cutOffInformation("delivery_date_information_in_days_with_params", app().settings.diasEntrega + 1);
        refuseDate(message);
        return;
    }
    if (!DeliveryDates::isDeliveryDay(sales, picked)) {
        refuseDate(text("error_delivery_date_not_available"));
        return;
    }
    sales.data.cartHeader.fecha_envio = DeliveryDates::toStored(picked);
    // The wheel's own button called this: it goes at the next clock step.
    callbacks().later(0, [this] { closeWheel(); });
}
