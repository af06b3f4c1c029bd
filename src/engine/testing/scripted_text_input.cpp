/*
 * Plays the user on fields without widgets: the user's actions take the focus first, then report
 * through the base class's notify() and userEdited().
 */
#include "engine/testing/scripted_text_input.h"

ScriptedTextField::~ScriptedTextField()
{
    if (onDestroyed)
        onDestroyed(this);
}

void ScriptedTextField::focus()
{
    // A repeated call reports nothing, so Began and Ended strictly alternate.
    if (m_focused)
        return;
    m_focused = true;
    notify(EditingPhase::Began);
}

void ScriptedTextField::releaseFocus()
{
    if (!m_focused)
        return;
    m_focused = false;
    notify(EditingPhase::Ended);
}

void ScriptedTextField::type(const QString &text)
{
    focus();
    // text() is read anew for every character, so a change made between two keystrokes is kept.
    for (const QChar character : text)
        userEdited(this->text() + character);
}

void ScriptedTextField::replaceText(const QString &text)
{
    focus();
    userEdited(text);
}

void ScriptedTextField::submit()
{
    focus();
    notify(EditingPhase::Submitted);
}

ScriptedTextInput::ScriptedTextInput(const ErrorHook &errors)
    : m_errors(errors)
{
}

ScriptedTextInput::~ScriptedTextInput()
{
    // The caller owns the fields and may keep them longer than this input, which their callbacks
    // capture.
    for (ScriptedTextField *field : m_fields)
        field->onDestroyed = nullptr;
}

std::unique_ptr<TextField> ScriptedTextInput::createField(TextLines lines, const QRectF &geometry)
{
    auto field = std::make_unique<ScriptedTextField>(lines, m_errors);
    field->setGeometry(geometry);
    field->onDestroyed = [this](ScriptedTextField *gone) { m_fields.removeOne(gone); };
    m_fields.append(field.get());
    return field;
}
