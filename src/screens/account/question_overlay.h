#pragma once

#include "engine/display/text_object.h"
#include "engine/platform/text_fields.h"
#include "sync/question_upload.h"
#include "ui/busy_work.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <memory>

struct ScreenContext;
class FormList;
class ScrollView;

// The question form `pregunta`: name, phone, e-mail and message, sent to the distributor as
// one line into the edition folder's "actions/". Open to anybody, signed in or not; it
// reads no parameters and tells its parent nothing. A question sent closes the form, unless
// there is no scene to go back to: then the form is emptied and stays.
class QuestionOverlay : public KitOverlay
{
public:
    static constexpr int closeFadeMs = 300;

    explicit QuestionOverlay(const ScreenContext &context);
    ~QuestionOverlay() override;

    const QuestionUpload::Question &question() const { return m_question; }
    // Where the send button lies on the stage now, as the form is scrolled (for the tests).
    QRectF sendButtonRect() const;
    ScrollView *formScroll() const;

protected:
    void readParams(const QVariantMap &) override { }
    void draw() override;
    void reportResult() override { }
    void dropNativeWidgets() override;
    void show(ScenePhase phase, const SceneEvent &event) override;

private:
    QRectF drawFrame();
    void drawRows(const QRectF &frame);
    void addInputRow(const QString &labelKey, bool required, QString QuestionUpload::Question::*member, double height,
                     TextLines lines);
    double fieldHeight() const;
    QSizeF labelBox() const;
    void send();
    void upload();
    void tell(const QString &title, const QString &message);
    void dropFocus();

    const ScreenContext &m_context;
    QuestionUpload::Question m_question; // what was typed: kept across a redraw
    std::unique_ptr<FormList> m_form;
    TextObject::Style m_labelStyle; // one size for every label: they read evenly
    QRectF m_sendButton;            // in the form's content units
    BusyWork m_busyWork;
    bool m_pushed = false;
};
