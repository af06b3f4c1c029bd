/*
 * Holds a text input's properties and carries changes both ways: each setter stores its value and
 * calls changed() for the platform's widget, while the user's edits come in through userEdited()
 * and go out to the listener.
 */
#include "engine/platform/text_fields.h"

#include "engine/core/error_hook.h"

TextField::TextField(TextLines lines, const ErrorHook &errors)
    : m_lines(lines)
    , m_errors(errors)
{
}

TextField::~TextField() = default;

void TextField::setText(const QString &text)
{
    m_text = text;
    changed();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    changed();
}

void TextField::setInputKind(TextInputKind kind)
{
    m_kind = kind;
    changed();
}

void TextField::setGeometry(const QRectF &geometry)
{
    m_geometry = geometry;
    changed();
}

void TextField::setFontSize(double size)
{
    m_fontSize = size;
    changed();
}

void TextField::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void TextField::userEdited(const QString &text)
{
    // Text equal to the stored one, such as an echo of setText(), raises no event.
    if (text == m_text)
        return;
    m_text = text;
    notify(EditingPhase::Editing);
}

void TextField::notify(EditingPhase phase)
{
    if (m_listener)
        m_errors.guard([&] { m_listener(EditingEvent{phase, m_text}); });
}
