#pragma once

#include "engine/platform/text_fields.h"

#include <QList>
#include <QPointer>

// The test form of text inputs: fields hold their properties with no widget, and a test plays
// the user on them. The input keeps a list of the fields it made that are still alive.
class ScriptedTextField : public TextField
{
public:
    using TextField::TextField;
    ~ScriptedTextField() override;

    void focus() override;
    void releaseFocus() override;
    bool hasFocus() const { return m_focused; }

    // The user types `text` after what is there (taking the focus first if needed), one
    // character at a time as a keyboard does; submit() is the return key.
    void type(const QString &text);
    void replaceText(const QString &text);
    void submit();

    std::function<void(ScriptedTextField *)> onDestroyed;

protected:
    void changed() override { }

private:
    bool m_focused = false;
};

class ScriptedTextInput : public TextInput
{
public:
    explicit ScriptedTextInput(const ErrorHook &errors);
    ~ScriptedTextInput() override;

    std::unique_ptr<TextField> createField(TextLines lines, const QRectF &geometry) override;
    const QList<ScriptedTextField *> &fields() const { return m_fields; }

private:
    const ErrorHook &m_errors;
    QList<ScriptedTextField *> m_fields;
};
