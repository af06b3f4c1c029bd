/*
 * Shows each alert in its own message box and returns at once; the answer comes later, from the
 * box's finished signal.
 */
#include "engine/platform/widget_alerts.h"

#include "engine/core/error_hook.h"

#include <QMessageBox>
#include <QPushButton>

WidgetAlerts::WidgetAlerts(QWidget *window, const ErrorHook &errors)
    : m_window(window)
    , m_errors(errors)
    , m_gate(window)
{
}

void WidgetAlerts::show(const Alert &alert, Answer answer)
{
    auto *box = new QMessageBox(m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(alert.title);
    box->setText(alert.title);
    box->setInformativeText(alert.message);
    // Kept in the alert's order, because a button's position is the answer: clicking the second
    // one reports 1.
    QList<QAbstractButton *> buttons;
    for (const QString &text : alert.buttons)
        buttons.append(box->addButton(text, QMessageBox::AcceptRole));
    if (buttons.isEmpty())
        buttons.append(box->addButton(QMessageBox::Ok));

    // The lambda captures the hook itself, not `this`, so the hook must outlive the box.
    const ErrorHook &errors = m_errors;
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, answer, &errors](int) {
        // A box closed without one of these buttons gives -1, reported as Dismissed.
        const int index = int(buttons.indexOf(box->clickedButton()));
        if (answer)
            errors.guard([&] { answer(index >= 0 ? index : Dismissed); });
    });
    // Shown rather than opened: open() would make the box modal to the window.
    box->setWindowModality(Qt::NonModal);
    m_gate.holdWhile(box);
    box->show();
}
