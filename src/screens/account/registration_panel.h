#pragma once

#include "engine/display/text_object.h"
#include "engine/platform/text_fields.h"
#include "screens/account/registration_form.h"
#include "ui/busy_work.h"
#include "ui/screen_callbacks.h"

#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct ScreenContext;
class Engine;
class FormList;
class ScrollView;
class GroupObject;
class TextField;
struct AppState;

// The registration tab of the sign-in overlay: the fixed fields (unless the form is only its
// extra fields), the extra fields of "cliente.json", the terms and offers checks, the send
// button and the required-field note, in a scrolling list; the list popup of a selectable
// field; the checks and the upload of a registration.
//
// It keeps what was typed across redraws (a resize draws it anew) until it is reset; the extra
// fields' values last the run.
class RegistrationPanel
{
public:
    struct Hooks
    {
        std::function<bool()> isBlocked;      // the overlay is busy or closing: touches count not
        std::function<void()> redraw;         // the overlay's whole redraw
        std::function<void()> openConditions; // the conditions button
        std::function<void()> registered;     // after the success alert was shown
    };

    // Its alerts' answers and its delayed upload are the overlay's `callbacks`: none reaches
    // a panel whose overlay has begun to hide.
    RegistrationPanel(const ScreenContext &context, const ScreenCallbacks &callbacks, Hooks hooks);
    ~RegistrationPanel();

    // Draws the rows into `view` in `frame` (as high as the rows, at most frame's height);
    // returns the form's height.
    double draw(GroupObject &view, const QRectF &frame);
    // Drops the native inputs (the overlay is closing or drawing anew).
    void dropInputs();
    // The form record as it starts: the fixed values empty, the offers check set, the extra
    // fields holding what was given them earlier in the run.
    void reset();

    const RegistrationForm::Form &form() const { return m_form; }
    bool termsAccepted() const { return m_termsAccepted; }
    // Where the parts lie on the stage now, as the form is scrolled (for the screen tests).
    QRectF sendButtonRect() const { return onStage(m_sendButton); }
    QRectF termsRect() const { return onStage(m_termsRow); }
    QRectF offersRect() const { return onStage(m_offersRow); }
    QRectF conditionsRect() const { return onStage(m_conditions); }
    ScrollView *scrollView() const;
    QRectF listValueRect(int row) const { return m_listRows.value(row); }
    bool isListOpen() const { return m_listOpen; }
    void closeList();

private:
    AppState &app() const;
    Engine &engine() const;
    double fieldHeight() const;
    QStringList labels() const;
    QSizeF labelBox() const;
    void drawFixedField(const RegistrationForm::FixedField &fixed);
    void drawExtraField(int index);
    void setExtraValue(int index, const QString &value);
    void drawLabel(GroupObject &row, const QString &caption, const QString &mark, bool accented, double height);
    TextField &drawInput(GroupObject &row, double height, TextInputKind kind, const QString &value);
    void drawCheckRow(const QString &sentence, bool checked, double height, bool withConditions);
    void drawButtonRows();
    QRectF onStage(const QRectF &inContent) const;
    void redrawInPlace();
    void openList(int index);
    void drawList(int index);
    void send();
    void upload();
    void tell(const QString &title, const QString &message);

    bool isBlocked() const;

    const ScreenContext &m_context;
    const ScreenCallbacks &m_callbacks; // the sign-in overlay's
    Hooks m_hooks;
    BusyWork m_busyWork;
    RegistrationForm::Form m_form;
    bool m_termsAccepted = false;
    GroupObject *m_view = nullptr;
    std::unique_ptr<FormList> m_list;
    TextObject::Style m_labelStyle; // one size for every label: they read evenly
    GroupObject *m_popup = nullptr;
    bool m_listOpen = false;
    std::optional<QPointF> m_keptOffset; // a redraw of the same form keeps where it was scrolled
    // In the form's content units.
    QRectF m_sendButton;
    QRectF m_termsRow;
    QRectF m_offersRow;
    QRectF m_conditions;
    QList<QRectF> m_listRows; // the list popup's value rows, on the stage
};
