/*
 * Shows a question form over the current scene, keeps what is typed and uploads it on request.
 * Drawing goes from the backdrop and panel to a scrolling list of labelled native inputs, whose
 * listeners write each edit into m_question. Because the text lives there and not in the inputs,
 * the form can be torn down and rebuilt without losing it. Sending drops the focus, checks the
 * question and then runs the upload through m_busyWork. Both ways out, the back button and a
 * successful upload, remove the native inputs and clear the shared overlayShown flag before the
 * closing fade.
 */
#include "screens/account/question_overlay.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "screens/account/form_label.h"
#include "screens/account/question_form.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/form_list.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <algorithm>

// The context is kept by reference, so it must outlive the overlay.
QuestionOverlay::QuestionOverlay(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Call)
    , m_context(context)
    , m_busyWork(context.busy, callbacks())
{
}

// Defined here, where FormList is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete the form.
QuestionOverlay::~QuestionOverlay() = default;

// The parent's name goes into the history once, in the Did phase. m_pushed stops a later Did from
// adding it again, which would make going back return to the same scene twice. Without a parent
// nothing is pushed.
void QuestionOverlay::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    // The back rules take the overlay's parent as the scene to come back to.
    if (phase == ScenePhase::Did && !m_pushed && parentScene()) {
        m_pushed = true;
        m_context.app.shell().history().pushScene(parentScene()->name());
    }
}

// Null before the first draw and again once the native widgets are dropped, so callers must test
// it.
ScrollView *QuestionOverlay::formScroll() const
{
    return m_form ? m_form->scrollView() : nullptr;
}

QRectF QuestionOverlay::sendButtonRect() const
{
    if (!formScroll())
        return {};
    // From content units to the stage: a button at (0, 300) in a form at (125, 110) with a content
    // offset of (0, -100) lies at (125, 310).
    return m_sendButton.translated(m_form->frame().topLeft() + formScroll()->contentOffset());
}

// The room of a label: its 30 % of the row, one input row high (the leading of its last line
// may reach a little past the row, into nobody's letters).
QSizeF QuestionOverlay::labelBox() const
{
    return {m_form->frame().width() * 0.3 - 4, fieldHeight() + 4};
}

// This one height serves the single-line inputs, the send button and, with 4 added, the label box,
// so a change here moves all of them.
double QuestionOverlay::fieldHeight() const
{
    return app().isPhone ? 40 : 30;
}

void QuestionOverlay::draw()
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    // The back handler and upload() set this to false again; a new way of closing the form must do
    // so too.
    app().overlayShown = true;
    drawRows(drawFrame());
}

// The backdrop, the panel with its back button, title and underline; returns the form's place.
QRectF QuestionOverlay::drawFrame()
{
    const QRectF safe = UiStyle::safeArea(engine().stage());
    const double bar = app().barHeight;
    auto *backdrop = new RectObject(&view(), safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    // The comma expression drops the focus and then yields true as the handler's result. A touch
    // on the backdrop ends typing but does not close the form.
    backdrop->setTouchHandler([this](const TouchEvent &) { return dropFocus(), true; });

    // Centred in the safe area at 80 % of its width and 90 % of its height: 1000 by 600 gives a
    // panel of 800 by 540.
    const QRectF panel(safe.center().x() - safe.width() * 0.4, safe.center().y() - safe.height() * 0.45,
                       safe.width() * 0.8, safe.height() * 0.9);
    auto *box = new RectObject(&view(), panel.size());
    box->setAnchor(0, 0);
    box->setPos(panel.topLeft());
    box->setFillColor(Qt::white);
    box->swallowTouches();

    TitleBar::addBack(view(), engine(), app(),
                      TitleBar::backCentre(app(), QRectF(panel.topLeft(), QSizeF(panel.width(), bar))), [this] {
                          // A second tap during the closing fade must not start another close.
                          if (isClosing())
                              return;
                          // The inputs are native widgets, not stage objects, so they are removed
                          // before the fade. The back button belongs to the view and not to the
                          // form, so resetting the form here does not destroy the button whose
                          // handler is running.
                          dropNativeWidgets();
                          app().overlayShown = false;
                          close(closeFadeMs);
                      });
    const QColor accent = UiStyle::color(app().settings.colorAuxiliar1);
    const QString title = Lang::upper(Lang::text(QStringLiteral("your_inquiry")));
    const TextObject::Style titleStyle = UiStyle::text(app(), 14, accent);
    // A bar's width is kept free on either side, so a long title stays centred and clear of the
    // back button.
    auto *heading =
        new TextObject(&view(), TextShortening::shortenToWidth(title, titleStyle, panel.width() - 2 * bar), titleStyle);
    heading->setPos(panel.center().x(), panel.top() + bar / 2);
    auto *underline = new RectObject(&view(), QSizeF(panel.width(), 2));
    underline->setAnchor(0, 0);
    underline->setPos(panel.left(), panel.top() + bar);
    underline->setFillColor(accent);
    // Leaves 25 at each side, starts below the 2 high underline and ends 10 above the panel's
    // bottom. A panel of 800 by 540 with a bar of 50 gives a form of 750 by 478.
    return QRectF(panel.left() + 25, panel.top() + bar + 2, panel.width() - 50, panel.height() - bar - 12);
}

void QuestionOverlay::drawRows(const QRectF &frame)
{
    const SignInSettings &settings = app().settings;
    using Q = QuestionUpload::Question;
    // The form has to exist before anything below: labelBox() takes its width from it, and
    // addInputRow() adds to it.
    m_form = std::make_unique<FormList>(view(), engine(), frame);
    const QString mark = FormLabel::requiredMark();
    const auto label = [&mark](const char *key, bool required) {
        return Lang::text(QLatin1String(key)) + (required ? mark : QString());
    };
    // Measured with the marks included and before any row is drawn, since addInputRow() draws each
    // label with m_labelStyle. A label added to the form belongs in this list too, or its size is
    // not taken into account.
    m_labelStyle = FormLabel::commonStyle({label("common_name", settings.consultaNombreObligatorio),
                                           label("common_phone", settings.consultaTelfObligatorio),
                                           label("common_email", settings.consultaEmailObligatorio),
                                           label("common_message", settings.consultaMensajeObligatorio)},
                                          UiStyle::text(app(), UiStyle::rowTextSize(app())), labelBox());
    m_form->addRow(20);
    addInputRow(QStringLiteral("common_name"), settings.consultaNombreObligatorio, &Q::nombre, fieldHeight(),
                TextLines::Single);
    addInputRow(QStringLiteral("common_phone"), settings.consultaTelfObligatorio, &Q::telefono, fieldHeight(),
                TextLines::Single);
    addInputRow(QStringLiteral("common_email"), settings.consultaEmailObligatorio, &Q::email, fieldHeight(),
                TextLines::Single);
    // A native input shows only while wholly in the list's visible part, which may end a row
    // short of the frame: a message box of half the frame at most can always be scrolled into
    // sight (a phone held sideways has room for less than its 150).
    addInputRow(QStringLiteral("common_message"), settings.consultaMensajeObligatorio, &Q::mensaje,
                std::min(150.0, frame.height() / 2), TextLines::Multiple);
    m_form->addRow(40);

    const QColor accent = UiStyle::color(app().settings.colorAuxiliar1);
    GroupObject &row = m_form->addRow(fieldHeight());
    auto *button = new FlatButton(&row, QSizeF(frame.width(), fieldHeight()),
                                  Lang::upper(Lang::text(QStringLiteral("action_send"))),
                                  UiStyle::text(app(), 12, Qt::white), accent);
    button->setOnRelease([this] { send(); });
    m_sendButton = QRectF(row.pos(), button->size());
    m_form->addRow(10);
    GroupObject &note = m_form->addRow(app().isPhone ? 60 : 50);
    auto *text = new TextObject(&note, QStringLiteral("(*) ") + Lang::text(QStringLiteral("common_required_field")),
                                UiStyle::text(app(), 10, accent));
    text->setAnchor(0, 0.5);
    text->setPos(0, (app().isPhone ? 60 : 50) / 2.0);
    m_form->fitHeight(frame.height());
}

// A label in its 30 % of the row and a native input in the rest; a consumer edition draws
// every label in the accent colour, while " (*)" keeps to what is required.
void QuestionOverlay::addInputRow(const QString &labelKey, bool required, QString QuestionUpload::Question::*member,
                                  double height, TextLines lines)
{
    GroupObject &row = m_form->addRow(height);
    const double width = m_form->frame().width();
    const QColor color =
        required || app().settings.b2c ? UiStyle::color(app().settings.colorAuxiliar1) : QColor(Qt::gray);
    const double textSize = UiStyle::rowTextSize(app());
    const QString caption = Lang::text(labelKey);
    TextObject::Style labelStyle = m_labelStyle;
    labelStyle.color = color;
    TextObject *text =
        FormLabel::draw(row, caption, required ? FormLabel::requiredMark() : QString(), labelStyle, labelBox());
    text->setAnchor(0, 0.5);
    // Beside the tall message box the label is centred 15 below the row's top, level with the
    // start of the text and not with the middle of the box.
    text->setPos(0, lines == TextLines::Single ? height / 2 : 15);

    // A single-line row of 30 gets a box 24 high, 3 from the top; a message row of 150 gets one
    // 140 high, 5 from the top.
    const double boxHeight = lines == TextLines::Single ? height * 0.8 : height - 10;
    const QRectF box(width * 0.3, (height - boxHeight) / 2, width * 0.7, boxHeight);
    // The native input's own background, drawn on the stage too so the form reads the same
    // wherever the input is hidden (out of sight, or on a picture of the screen).
    auto *background = new RectObject(&row, box.size());
    background->setAnchor(0, 0);
    background->setPos(box.topLeft());
    background->setFillColor(QColor(235, 235, 235));
    TextField &input = m_form->addInput(box, lines);
    input.setFontSize(textSize);
    // Puts back what was typed before a redraw; on a new or emptied question this is an empty
    // text.
    input.setText(m_question.*member);
    // The member pointer tells one shared listener which field of m_question to fill. The raw
    // pointer refers to the very input that holds the listener.
    input.setEditingListener([this, member, caption, raw = &input](const EditingEvent &event) {
        if (event.phase == EditingPhase::Began && event.text == caption)
            raw->setText(QString());
        // Only the Editing phase stores text, so m_question follows the typing and send() need not
        // read the inputs.
        if (event.phase == EditingPhase::Editing)
            m_question.*member = event.text;
    });
}

void QuestionOverlay::dropNativeWidgets()
{
    dropFocus();
    m_form.reset();
}

// Does nothing when there is no form, so it can be called at any stage of closing.
void QuestionOverlay::dropFocus()
{
    if (m_form)
        m_form->releaseFocus();
}

void QuestionOverlay::send()
{
    // Ignores further taps while an upload is running or the form is fading out, so a double tap
    // does not send the question twice.
    if (isClosing() || m_busyWork.isRunning())
        return;
    dropFocus();
    const QString title = Lang::text(QStringLiteral("your_inquiry"));
    // The refusal is a language key, translated here. The form stays open with its contents, ready
    // to be corrected.
    if (const std::optional<QString> refusal = QuestionForm::refusal(m_question, app().settings)) {
        tell(title, Lang::text(*refusal));
        return;
    }
    // Closed in the moment before the upload, the user has left the form: nothing is sent.
    m_busyWork.run([this] { upload(); });
}

void QuestionOverlay::upload()
{
    StartupContext &startup = m_context.app.startup();
    const Status sent = QuestionUpload::send(engine().directories(), startup.ftp(), app().settings.ftpFolder,
                                             m_question, startup.now());
    const QString &company = app().settings.nomEmpresa;
    // After a failure the form and m_question are left as they are, so another tap on send tries
    // again with the same text.
    if (!sent) {
        tell(company, Lang::text(QStringLiteral("error_file")) + QStringLiteral(": ") + sent.failure().text);
        return;
    }
    tell(company, Lang::text(QStringLiteral("sent_inquiry_confirmation")));
    if (engine().scenes().previousSceneName().isEmpty()) {
        // Emptied before redraw(), because the new rows take their text from m_question.
        m_question = {};
        redraw();
        return;
    }
    dropNativeWidgets();
    app().overlayShown = false;
    close(closeFadeMs);
}

void QuestionOverlay::tell(const QString &title, const QString &message)
{
    callbacks().ask({title, message, {Lang::text(QStringLiteral("action_accept"))}});
}
