/*
 * Builds the registration form as rows of a scrolling list and sends what was entered. m_form is
 * the one source: listeners on the inputs write each edit into it, and draw() makes all rows
 * afresh from it. A change that alters the look without typing, such as a flipped check or a value
 * picked from the list popup, therefore goes through redrawInPlace(), which notes the scroll
 * offset for the next draw() to restore. The send button checks m_form first and only then hands
 * the upload to m_busyWork.
 */
#include "screens/account/registration_panel.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/platform/directories.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "screens/account/form_label.h"
#include "startup/application.h"
#include "sync/registration_upload.h"
#include "ui/flat_button.h"
#include "ui/form_list.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

// The type is compared exactly, case included; an empty or unknown one gets the default keyboard.
TextInputKind keyboardFor(const QString &type)
{
    if (type == QLatin1String("email"))
        return TextInputKind::Email;
    if (type == QLatin1String("phone"))
        return TextInputKind::Phone;
    return TextInputKind::Default;
}

} // namespace

// The context and the callbacks are held by reference, so both must outlive the panel. reset()
// runs in the body because it reads the settings through m_context and fills m_form, which must be
// ready before the first draw().
RegistrationPanel::RegistrationPanel(const ScreenContext &context, const ScreenCallbacks &callbacks, Hooks hooks)
    : m_context(context)
    , m_callbacks(callbacks)
    , m_hooks(std::move(hooks))
    , m_busyWork(context.busy, callbacks)
{
    reset();
}

// Defaulted here and not in the header, where FormList is only declared: destroying the unique_ptr
// needs the full type.
RegistrationPanel::~RegistrationPanel() = default;

AppState &RegistrationPanel::app() const
{
    return m_context.app.state();
}

Engine &RegistrationPanel::engine() const
{
    return m_context.app.engine();
}

// Changes the data only. Inputs and checks already on the screen show the new record after the
// next draw().
void RegistrationPanel::reset()
{
    m_form = RegistrationForm::Form{};
    m_form.onlyExtraFields = app().settings.regJsonIntegro;
    m_form.extras = RegistrationFields::fromDescription(app().settings.regExtraFields);
    for (RegistrationField &field : m_form.extras) {
        // The stored value replaces whatever the description gave the field; an id with nothing
        // stored yet yields an empty string.
        if (field.keepsValue())
            field.value = app().registrationExtraValues.value(field.id);
    }
    m_termsAccepted = false;
}

// Writes the value twice: into the record that send() checks and uploads, and into the app state,
// from which reset() fills a fresh record. Typing and the list popup both come through here, and
// `index` must be a valid position in m_form.extras.
void RegistrationPanel::setExtraValue(int index, const QString &value)
{
    RegistrationField &field = m_form.extras[index];
    field.value = value;
    app().registrationExtraValues.insert(field.id, value);
}

double RegistrationPanel::fieldHeight() const
{
    return app().isPhone ? 40 : 30;
}

double RegistrationPanel::draw(GroupObject &view, const QRectF &frame)
{
    // The old inputs must go before their list is replaced. The popup is merely forgotten, not
    // removed from its view, and counts as closed from here on, so a redraw while the list is open
    // ends it.
    dropInputs();
    m_view = &view;
    m_popup = nullptr;
    m_listOpen = false;
    m_list = std::make_unique<FormList>(view, engine(), frame);
    // This needs the new m_list, whose frame labelBox() reads, and must precede the rows, whose
    // labels are drawn in this style.
    m_labelStyle = FormLabel::commonStyle(labels(), UiStyle::text(app(), UiStyle::rowTextSize(app())), labelBox());
    m_list->addRow(10);
    if (!m_form.onlyExtraFields) {
        for (const RegistrationForm::FixedField &fixed : RegistrationForm::fixedFields())
            drawFixedField(fixed);
    }
    // The loop counts hidden fields too, because listeners keep the index to find their field
    // again. With the second of three fields hidden, rows are drawn for 0 and 2, and the last
    // input still writes to extras[2].
    for (int index = 0; index < m_form.extras.size(); ++index) {
        if (m_form.extras.at(index).visible)
            drawExtraField(index);
    }
    m_list->addRow(20);
    const QString terms = Lang::text(QStringLiteral("action_accept_policies_of")) + QLatin1Char(' ')
        + app().settings.nomEmpresa + QLatin1Char('.');
    drawCheckRow(terms, m_termsAccepted, app().isPhone ? 85 : 75, true);
    drawCheckRow(Lang::text(QStringLiteral("action_accept_promotional_newsletter")), m_form.offers,
                 app().isPhone ? 60 : 50, false);
    drawButtonRows();
    const double height = m_list->fitHeight(frame.height());
    // The offset can only be restored once the rows are in and the height is fitted. It is used
    // once: a draw() that did not come through redrawInPlace() finds none kept.
    if (m_keptOffset && scrollView())
        scrollView()->scrollTo(*m_keptOffset);
    m_keptOffset.reset();
    return height;
}

// Every label the form shows, with its required mark: they share one size.
QStringList RegistrationPanel::labels() const
{
    QStringList labels;
    if (!m_form.onlyExtraFields) {
        for (const RegistrationForm::FixedField &fixed : RegistrationForm::fixedFields()) {
            const bool required = RegistrationForm::isRequired(fixed.field, app().settings);
            labels << Lang::text(fixed.labelKey) + (required ? FormLabel::requiredMark() : QString());
        }
    }
    for (const RegistrationField &field : m_form.extras) {
        // Captions are left out because drawExtraField() gives them a style of their own and the
        // full width; a long one would otherwise weigh on the size shared by the labels.
        if (field.visible && !field.isCaption())
            labels << field.text + (field.markedRequired ? FormLabel::requiredMark() : QString());
    }
    return labels;
}

// The room of a label: its 40 % of the row, one field high (the leading of its last line may
// reach a little past the row, into nobody's letters).
QSizeF RegistrationPanel::labelBox() const
{
    // On a phone with a frame 300 wide this gives 116 by 44. The input's background starts at 120,
    // so 4 units stay free between the two.
    return {m_list->frame().width() * 0.4 - 4, fieldHeight() + 4};
}

void RegistrationPanel::drawFixedField(const RegistrationForm::FixedField &fixed)
{
    const SignInSettings &settings = app().settings;
    const bool required = RegistrationForm::isRequired(fixed.field, settings);
    GroupObject &row = m_list->addRow(fieldHeight());
    drawLabel(row, Lang::text(fixed.labelKey), required ? FormLabel::requiredMark() : QString(),
              RegistrationForm::isAccented(fixed.field, settings), fieldHeight());
    const TextInputKind kind = fixed.field == RegistrationForm::Fixed::Email ? TextInputKind::Email
        : fixed.field == RegistrationForm::Fixed::Phone                      ? TextInputKind::Phone
                                                                             : TextInputKind::Default;
    TextField &input = drawInput(row, fieldHeight(), kind, m_form.*fixed.member);
    // Each edit goes straight into the record, so send() never has to read the inputs. There is no
    // redraw here: it would destroy the very input being typed in. The member pointer is captured
    // by value and stays valid when reset() assigns a new record to m_form.
    input.setEditingListener([this, member = fixed.member](const EditingEvent &event) {
        if (event.phase == EditingPhase::Editing)
            m_form.*member = event.text;
    });
}

void RegistrationPanel::drawExtraField(int index)
{
    const RegistrationField &field = m_form.extras.at(index);
    if (field.isCaption()) {
        // A caption without text serves as a blank gap of one field's height; with text the row is
        // 20 high and the text is centred at 10.
        GroupObject &row = m_list->addRow(field.text.isEmpty() ? fieldHeight() : 20);
        if (!field.text.isEmpty()) {
            auto *caption = new TextObject(
                &row, field.text, UiStyle::text(app(), UiStyle::rowTextSize(app()), Qt::gray), m_list->frame().width());
            caption->setAnchor(0, 0.5);
            caption->setPos(0, 10);
        }
        return;
    }
    GroupObject &row = m_list->addRow(fieldHeight());
    // Here one flag decides both the mark and the accent colour, whereas a fixed field asks
    // isRequired() and isAccented() separately.
    drawLabel(row, field.text, field.markedRequired ? FormLabel::requiredMark() : QString(), field.markedRequired,
              fieldHeight());
    TextField &input = drawInput(row, fieldHeight(), keyboardFor(field.type), field.value);
    // A field without an id keeps nothing: its row id only names the row.
    if (!field.keepsValue())
        return;
    // A selectable field opens its list as soon as editing begins. One that has no values to offer
    // acts as a plain text field, since the popup would be empty. Edits reported for either kind
    // are stored.
    input.setEditingListener(
        [this, index, selectable = field.isSelectable() && !field.values.isEmpty()](const EditingEvent &event) {
            if (selectable && event.phase == EditingPhase::Began)
                openList(index);
            else if (event.phase == EditingPhase::Editing)
                setExtraValue(index, event.text);
        });
}

void RegistrationPanel::drawLabel(GroupObject &row, const QString &caption, const QString &mark, bool accented,
                                  double height)
{
    const QColor color = accented ? UiStyle::color(app().settings.colorAuxiliar1) : QColor(Qt::gray);
    // A copy, so that one row's colour does not carry over to the other labels sharing
    // m_labelStyle.
    TextObject::Style style = m_labelStyle;
    style.color = color;
    TextObject *text = FormLabel::draw(row, caption, mark, style, labelBox());
    text->setAnchor(0, 0.5);
    text->setPos(0, height / 2);
}

TextField &RegistrationPanel::drawInput(GroupObject &row, double height, TextInputKind kind, const QString &value)
{
    const double width = m_list->frame().width();
    // In a row 300 wide and 40 high the background lies at (120, 4) and measures 180 by 32; the
    // input inside is inset by 3 on each side, leaving 174.
    const QRectF box(width * 0.4, height * 0.1, width * 0.6, height * 0.8);
    auto *background = new RectObject(&row, box.size());
    background->setAnchor(0, 0);
    background->setPos(box.topLeft());
    background->setFillColor(QColor(235, 235, 235));
    TextField &input = m_list->addInput(box.adjusted(3, 0, -3, 0));
    input.setFontSize(UiStyle::rowTextSize(app()));
    input.setInputKind(kind);
    // The callers attach their listener after this returns, so filling in the stored value does
    // not reach it as an edit.
    input.setText(value);
    return input;
}

// A check row: the whole row flips its check, but for the conditions button under the terms.
void RegistrationPanel::drawCheckRow(const QString &sentence, bool checked, double height, bool withConditions)
{
    GroupObject &row = m_list->addRow(height);
    const double width = m_list->frame().width();
    auto *target = new RectObject(&row, QSizeF(width, height));
    target->setAnchor(0, 0);
    target->setFillColor(Qt::transparent);
    // One handler serves both rows: withConditions picks the flag, and the exclusive or with true
    // flips it. The image is chosen while drawing, so the flip shows only through a redraw. While
    // blocked the tap still counts as handled but changes nothing.
    target->setTapHandler([this, withConditions](const TapEvent &) {
        if (isBlocked())
            return true;
        (withConditions ? m_termsAccepted : m_form.offers) ^= true;
        redrawInPlace();
        return true;
    });
    const QString image =
        checked ? QStringLiteral("images/checkmark-96.png") : QStringLiteral("images/unchecked_checkbox-64.png");
    auto *check = new ImageObject(&row, engine().directories().filePath(Directories::Base::Resource, image));
    check->setSize(QSizeF(20, 20));
    // The terms row keeps its check near the top, level with the sentence, because its lower part
    // holds the conditions button.
    check->setPos(12, withConditions ? 20 : height / 2);
    const TextObject::Style style = UiStyle::text(app(), UiStyle::rowTextSize(app()) * 0.85, Qt::darkGray);
    auto *text = new TextObject(&row, sentence, style, width - 30);
    text->setAnchor(0, 0);
    text->setPos(28, 4);
    (withConditions ? m_termsRow : m_offersRow) = QRectF(0, row.y(), width, height);
    if (!withConditions)
        return;
    TextObject::Style link =
        UiStyle::text(app(), UiStyle::rowTextSize(app()) * 0.85, UiStyle::color(app().settings.colorAuxiliar1));
    auto *conditions = new FlatButton(&row, QSizeF(width - 30, 20),
                                      Lang::text(QStringLiteral("action_view_conditions")), link, Qt::transparent);
    conditions->setPos(28, height - 22);
    conditions->setOnRelease([this] {
        if (!isBlocked())
            m_hooks.openConditions();
    });
    // The same place as the button's, but in content units, hence the added row.y(). In a phone's
    // row of 85 the button runs from 63 to 83.
    m_conditions = QRectF(28, row.y() + height - 22, width - 30, 20);
}

void RegistrationPanel::drawButtonRows()
{
    m_list->addRow(20);
    GroupObject &row = m_list->addRow(fieldHeight());
    // reviewVersion changes only the caption; a release goes to send() in both cases.
    const QString label = Lang::upper(Lang::text(
        m_context.app.startup().reviewVersion ? QStringLiteral("action_contact") : QStringLiteral("action_register")));
    auto *button = new FlatButton(&row, QSizeF(m_list->frame().width(), fieldHeight()), label,
                                  UiStyle::text(app(), 12, Qt::white), UiStyle::color(app().settings.colorAuxiliar1));
    button->setOnRelease([this] { send(); });
    m_sendButton = QRectF(QPointF(0, row.y()), button->size());
    m_list->addRow(10);
    const double noteHeight = app().isPhone ? 60 : 50;
    GroupObject &note = m_list->addRow(noteHeight);
    auto *text = new TextObject(&note, QStringLiteral("(*) ") + Lang::text(QStringLiteral("common_required_field")),
                                UiStyle::text(app(), 10, UiStyle::color(app().settings.colorAuxiliar1)));
    text->setAnchor(0, 0.5);
    text->setPos(0, noteHeight / 2);
}

// Null before the first draw() and again after dropInputs(), so callers must check it.
ScrollView *RegistrationPanel::scrollView() const
{
    return m_list ? m_list->scrollView() : nullptr;
}

QRectF RegistrationPanel::onStage(const QRectF &inContent) const
{
    if (!scrollView() || inContent.isEmpty())
        return {};
    // Content units become stage units by adding the list's corner and the scroll offset. With the
    // frame's top at 100, a row at 200 and an offset of -50, the row lies at 250. A part not drawn
    // yet has an empty rect and stays empty.
    return inContent.translated(m_list->frame().topLeft() + scrollView()->contentOffset());
}

void RegistrationPanel::redrawInPlace()
{
    // The offset has to be read before the hook runs, because draw() destroys the list that knows
    // it.
    if (scrollView())
        m_keptOffset = scrollView()->contentOffset();
    m_hooks.redraw();
}

void RegistrationPanel::dropInputs()
{
    // The focus is given up while the inputs still exist. Afterwards m_list is null, which also
    // keeps openList() from opening a popup over a form that is gone.
    if (m_list)
        m_list->releaseFocus();
    m_list.reset();
}

bool RegistrationPanel::isBlocked() const
{
    return m_busyWork.isRunning() || m_hooks.isBlocked();
}

void RegistrationPanel::send()
{
    if (isBlocked())
        return;
    // m_list needs no check, since the button that leads here exists only in a drawn list. The
    // focus is released before the record is checked.
    m_list->releaseFocus();
    if (const std::optional<QString> refusal = RegistrationForm::refusal(m_form, m_termsAccepted, app().settings)) {
        tell(Lang::text(QStringLiteral("common_registration")), *refusal);
        return;
    }
    // Reached only when no check refused the form. While the work is running, isBlocked() holds,
    // so a second release of the button does not start another upload.
    m_busyWork.run([this] { upload(); });
}

// EnviarAlta: a consumer edition's failed first upload is told, and the second still goes.
void RegistrationPanel::upload()
{
    // Closed in the moment before the upload: the user left the form, nothing is sent.
    if (m_hooks.isBlocked())
        return;
    StartupContext &startup = m_context.app.startup();
    const bool consumer = app().settings.b2c;
    const RegistrationUpload::Outcome outcome = RegistrationUpload::send(
        engine().directories(), startup.ftp(), app().settings.ftpFolder, m_form,
        consumer ? RegistrationUpload::Edition::Consumer : RegistrationUpload::Edition::Business, startup.now());
    const QString &company = app().settings.nomEmpresa;
    const auto failureText = [](const Status &status) {
        return Lang::text(QStringLiteral("error_file")) + QLatin1Char(' ') + status.failure().text;
    };
    // A failed request is told here only if outcome.record holds as well. The final() check below
    // still decides whether the registration counts as done, so a user can see this alert and then
    // the confirmation.
    if (outcome.record && !outcome.request)
        tell(company, failureText(outcome.request));
    // On this path registered() is not called and m_form is left as it is, so the user can send
    // again without retyping.
    if (!outcome.final()) {
        tell(company, failureText(outcome.final()));
        return;
    }
    tell(company,
         Lang::text(consumer ? QStringLiteral("confirmation_registration_email_with_credentials")
                             : QStringLiteral("confirmation_registration_email_with_validation")));
    m_hooks.registered();
}

void RegistrationPanel::tell(const QString &title, const QString &message)
{
    m_callbacks.ask({title, message, {Lang::text(QStringLiteral("action_accept"))}});
}
