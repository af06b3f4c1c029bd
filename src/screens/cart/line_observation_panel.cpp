/*
 * Draws a panel for editing one text and keeps that text within a byte limit. The constructor
 * builds everything at once: a layer under the given parent holds the drawn parts, while the text
 * box is a native field owned apart from it. Edits go through onEdited, which cuts the text and
 * refreshes the counter. Both ways out only call the owner's callbacks; the destructor clears the
 * panel away.
 */
#include "screens/cart/line_observation_panel.h"

#include "app/text_limits.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/text_fields.h"
#include "lang/lang.h"
#include "ui/flat_button.h"
#include "ui/ui_style.h"

LineObservationPanel::LineObservationPanel(Engine &engine, const AppState &app, GroupObject &parent,
                                           const QString &observation, int byteLimit, Callbacks callbacks)
    : m_engine(engine)
    , m_app(app)
    , m_byteLimit(byteLimit)
    , m_callbacks(std::move(callbacks))
{
    draw(parent, observation);
}

// The native box is not part of the layer, so it goes separately, giving up the focus first. The
// layer may already have gone with its parent, which leaves the QPointer null.
LineObservationPanel::~LineObservationPanel()
{
    if (m_box)
        m_box->releaseFocus();
    m_box.reset();
    if (m_layer)
        m_layer->removeSelf();
}

QString LineObservationPanel::bytesLeftText() const
{
    return m_bytesLeft ? m_bytesLeft->text() : QString();
}

void LineObservationPanel::draw(GroupObject &parent, const QString &observation)
{
    const Stage &stage = m_engine.stage();
    const QRectF safe = UiStyle::safeArea(stage);
    m_layer = new GroupObject(&parent);

    auto *backdrop = new RectObject(m_layer, safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began && m_callbacks.dismiss)
            m_callbacks.dismiss(); // destroys this panel: nothing of it is touched after
        return true;
    });

    const double width = safe.width() * 0.7;
    const double left = safe.center().x() - width / 2;
    const double top = safe.top() + m_app.barHeight;
    const double titleSize = m_app.isPhone ? 16 : 14;
    const double boxHeight = 160;
    // The sum of the rows placed below, from top to bottom: a title size of 16 gives 10 + 25.6 +
    // 20 + 160 + 10 + 34 + 10 = 269.6. A row that changes height must change here too.
    const double height = 10 + titleSize * 1.6 + 20 + boxHeight + 10 + 34 + 10;
    m_panelRect = QRectF(left, top, width, height);
    auto *panel = new RectObject(m_layer, m_panelRect.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panelRect.topLeft());
    panel->setFillColor(Qt::white);
    panel->setTouchHandler([this](const TouchEvent &) {
        if (m_box)
            m_box->releaseFocus();
        return true;
    });

    auto *title =
        new TextObject(m_layer, Lang::text(QStringLiteral("action_edit_observation")), UiStyle::text(m_app, titleSize));
    title->setAnchor(0.5, 0);
    title->setPos(m_panelRect.center().x(), top + 10);
    const double counterTop = top + 10 + titleSize * 1.6;
    m_bytesLeft = new TextObject(m_layer, QString(), UiStyle::text(m_app, 10, Qt::gray));
    m_bytesLeft->setAnchor(0, 0);
    m_bytesLeft->setPos(left + 10, counterTop);

    const QRectF boxRect(left + 10, counterTop + 20, width - 20, boxHeight);
    m_box = m_engine.textInput().createField(TextLines::Multiple, boxRect);
    m_box->setFontSize(12);
    // A text already over the limit is shortened on opening, so saving it untouched hands on the
    // shorter one.
    m_box->setText(TextLimits::leftUtf8Bytes(observation, m_byteLimit));
    m_box->setEditingListener([this](const EditingEvent &event) {
        if (event.phase == EditingPhase::Editing)
            onEdited(event.text);
    });
    // The listener was set after the text, so the counter gets its first value here.
    onEdited(m_box->text());

    m_saveRect = QRectF(m_panelRect.right() - 70, boxRect.bottom() + 10, 60, 34);
    auto *save =
        new FlatButton(m_layer, m_saveRect.size(), Lang::text(QStringLiteral("action_save")),
                       UiStyle::text(m_app, 14, UiStyle::color(m_app.settings.colorAuxiliar1)), Qt::transparent);
    save->setPos(m_saveRect.topLeft());
    save->setOnRelease([this] {
        // The conditional yields a QString of its own, which outlives the box when the callback
        // destroys the panel.
        if (m_callbacks.save)
            m_callbacks.save(m_box ? m_box->text() : QString()); // destroys this panel
    });
    m_box->focus();
}

void LineObservationPanel::onEdited(const QString &text)
{
    const QString cut = TextLimits::leftUtf8Bytes(text, m_byteLimit);
    // Written back only when something was cut, so typing within the limit never resets the box.
    if (cut != text && m_box)
        m_box->setText(cut);
    // Bytes, not characters: with a limit of 10, "año" takes 4 and leaves 6.
    if (m_bytesLeft)
        m_bytesLeft->setText(QString::number(m_byteLimit - TextLimits::utf8Size(cut)));
}
