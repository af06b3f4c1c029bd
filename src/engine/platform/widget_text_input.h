#pragma once

#include "engine/core/listeners.h"
#include "engine/platform/text_fields.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class Stage;

// Text inputs as Qt widgets over the stage's view: a QLineEdit for a field, a QPlainTextEdit
// for a box. They follow the stage's scale and letterbox when the window changes.
class WidgetTextInput : public TextInput
{
public:
    WidgetTextInput(Stage &stage, const ErrorHook &errors);
    ~WidgetTextInput() override;

    std::unique_ptr<TextField> createField(TextLines lines, const QRectF &geometry) override;

private:
    Stage &m_stage;
    const ErrorHook &m_errors;
};

class WidgetTextField : public TextField
{
public:
    WidgetTextField(TextLines lines, Stage &stage, const ErrorHook &errors);
    ~WidgetTextField() override;

    void focus() override;
    void releaseFocus() override;
    QWidget *widget() const { return m_widget; }

protected:
    void changed() override;

private:
    class FocusWatcher;

    void place();
    QString widgetText() const;

    Stage &m_stage;
    QPointer<QWidget> m_widget;
    std::unique_ptr<FocusWatcher> m_watcher;
    ListenerId m_resizeListener = 0;
    bool m_applying = false;
    std::optional<TextInputKind> m_appliedKind;
};
