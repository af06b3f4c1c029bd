/*
 * Lays a Qt widget over the stage's viewport for each text field and keeps the two in step.
 * Properties set from code reach the widget through changed(), which ends in place() to turn
 * geometry and font size into pixels; a stage resize calls place() alone. The user's edits and
 * focus changes travel back from the widget's signals and events through userEdited() or notify()
 * to the listener.
 */
#include "engine/platform/widget_text_input.h"

#include "engine/core/stage.h"
#include "engine/core/stage_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

// Turns the widget's focus changes into the field's Began and Ended.
class WidgetTextField::FocusWatcher : public QObject
{
public:
    FocusWatcher(std::function<void(EditingPhase)> notify)
        : m_notify(std::move(notify))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_notify(EditingPhase::Began);
        else if (event->type() == QEvent::FocusOut)
            m_notify(EditingPhase::Ended);
        // False lets the event go on to the widget, which still needs it to handle its own focus.
        return false;
    }

private:
    std::function<void(EditingPhase)> m_notify;
};

WidgetTextInput::WidgetTextInput(Stage &stage, const ErrorHook &errors)
    : m_stage(stage)
    , m_errors(errors)
{
}

WidgetTextInput::~WidgetTextInput() = default;

std::unique_ptr<TextField> WidgetTextInput::createField(TextLines lines, const QRectF &geometry)
{
    // The field keeps references to the stage and the error hook, so both must outlive it.
    auto field = std::make_unique<WidgetTextField>(lines, m_stage, m_errors);
    field->setGeometry(geometry);
    return field;
}

WidgetTextField::WidgetTextField(TextLines lines, Stage &stage, const ErrorHook &errors)
    : TextField(lines, errors)
    , m_stage(stage)
    , m_watcher(std::make_unique<FocusWatcher>([this](EditingPhase phase) { notify(phase); }))
{
    // As the parent, the viewport may delete the widget before the field goes. The QPointer then
    // reads null, which is why the other methods test it.
    QWidget *viewport = stage.view().viewport();
    if (lines == TextLines::Single) {
        auto *edit = new QLineEdit(viewport);
        // textEdited is silent for setText(), so this branch needs no m_applying test.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString &text) { userEdited(text); });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { notify(EditingPhase::Submitted); });
        m_widget = edit;
    } else {
        auto *box = new QPlainTextEdit(viewport);
        // textChanged also fires for setPlainText(); without the flag, text set from code would be
        // taken for the user's.
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [this] {
            if (!m_applying)
                userEdited(widgetText());
        });
        m_widget = box;
    }
    m_widget->installEventFilter(m_watcher.get());
    m_widget->show();
    m_resizeListener = stage.addResizeListener([this](const ResizeEvent &) { place(); });
    // The base constructor cannot reach this override, so the initial properties are applied here,
    // once the widget exists.
    changed();
}

WidgetTextField::~WidgetTextField()
{
    // The listener captures `this` and must not outlast the field. The event filter goes before
    // the widget, so a focus loss during deletion sends no Ended.
    m_stage.removeResizeListener(m_resizeListener);
    if (m_widget) {
        m_widget->removeEventFilter(m_watcher.get());
        delete m_widget;
    }
}

void WidgetTextField::focus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void WidgetTextField::releaseFocus()
{
    if (m_widget)
        m_widget->clearFocus();
}

QString WidgetTextField::widgetText() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_widget))
        return edit->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(m_widget))
        return box->toPlainText();
    return {};
}

void WidgetTextField::changed()
{
    QWidget *widget = m_widget.data();
    if (!widget)
        return;
    m_applying = true;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // Setting even equal text would move the cursor to the end and clear the undo history, for
        // instance after each keystroke if a listener changes another property.
        if (edit->text() != text())
            edit->setText(text());
        edit->setPlaceholderText(placeholder());
        edit->setEchoMode(inputKind() == TextInputKind::Password ? QLineEdit::Password : QLineEdit::Normal);
        // m_appliedKind starts empty, so the first pass always enters. setValidator() does not
        // delete the validator it replaces, hence the explicit delete.
        if (m_appliedKind != inputKind()) {
            // Number and decimal fields take only what the kind allows, as a phone's keypad would.
            delete edit->validator();
            // Both patterns accept empty text. The decimal one takes "12,5" and a lone "." but not
            // "1.2.3".
            if (inputKind() == TextInputKind::Number)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            else if (inputKind() == TextInputKind::Decimal)
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), edit));
            else
                edit->setValidator(nullptr);
        }
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(widget)) {
        if (box->toPlainText() != text())
            box->setPlainText(text());
        box->setPlaceholderText(placeholder());
    }
    // Built afresh on each call, so no flag of an earlier kind lingers. A multi-line box gets
    // these hints too, but no validator.
    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    switch (inputKind()) {
    case TextInputKind::Number:
        hints |= Qt::ImhDigitsOnly;
        break;
    case TextInputKind::Decimal:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case TextInputKind::Phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case TextInputKind::Email:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case TextInputKind::Password:
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
        break;
    case TextInputKind::Default:
        break;
    }
    widget->setInputMethodHints(hints);
    widget->setVisible(isVisible());
    m_appliedKind = inputKind();
    m_applying = false;
    place();
}

void WidgetTextField::place()
{
    QWidget *widget = m_widget.data();
    if (!widget)
        return;
    // Content units to viewport pixels, through the stage's letterbox.
    const QRect rect = m_stage.view().viewportTransform().mapRect(geometry()).toRect();
    widget->setGeometry(rect);
    QFont font = widget->font();
    // A pixel size must be above zero: 14 at scale 0.5 gives 7, while at scale 0.03 it rounds to 0
    // and is raised to 1.
    font.setPixelSize(std::max(1, qRound(fontSize() * m_stage.scale())));
    widget->setFont(font);
}
