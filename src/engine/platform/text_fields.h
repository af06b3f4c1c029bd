#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class ErrorHook;

enum class TextLines { Single, Multiple }; // a text field, or a text box
enum class TextInputKind { Default, Number, Decimal, Phone, Email, Password };
enum class EditingPhase { Began, Editing, Submitted, Ended };

struct EditingEvent
{
    EditingPhase phase = EditingPhase::Began;
    QString text; // the whole text after the step
};

// A native text input floating above the stage (it is not part of the display tree, so it
// stays above every display object: hide it while an overlay covers it). Geometry is in stage
// content units. The editing listener hears: Began when it takes the focus, Editing after each
// change by the user, Submitted on the return key (single line), Ended when it loses the focus.
// Setting the text from code sends no event.
class TextField
{
public:
    using EditingListener = std::function<void(const EditingEvent &)>;

    TextField(TextLines lines, const ErrorHook &errors);
    virtual ~TextField();

    TextLines lines() const { return m_lines; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    TextInputKind inputKind() const { return m_kind; }
    void setInputKind(TextInputKind kind);
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometry);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    void setEditingListener(EditingListener listener) { m_listener = std::move(listener); }
    // Gives it the keyboard focus (Began follows) or takes it away (Ended follows).
    virtual void focus() = 0;
    virtual void releaseFocus() = 0;

protected:
    // The platform's side: the user changed the text or the focus.
    void userEdited(const QString &text);
    void notify(EditingPhase phase);
    // Hands a property change to the platform's widget.
    virtual void changed() = 0;

private:
    TextLines m_lines;
    const ErrorHook &m_errors;
    QString m_text;
    QString m_placeholder;
    TextInputKind m_kind = TextInputKind::Default;
    QRectF m_geometry;
    double m_fontSize = 14.0;
    bool m_visible = true;
    EditingListener m_listener;
};

// Makes native text inputs. The caller owns what it makes (a scene removes its fields as it
// hides).
class TextInput
{
public:
    virtual ~TextInput() = default;
    virtual std::unique_ptr<TextField> createField(TextLines lines, const QRectF &geometry) = 0;
};
