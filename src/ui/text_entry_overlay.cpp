/*
 * Shows a white panel with a caption, a native text field and an accept button, and reports the
 * text to the parent. readParams stores the parameters, and draw builds the panel and starts the
 * field with the given text. Only the accept button fills m_result, so any other way of closing
 * reports an empty optional. The field is a native widget held by m_entry, and dropNativeWidgets
 * takes it away separately from the drawn objects.
 */
#include "ui/text_entry_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/text_fields.h"
#include "lang/lang.h"
#include "ui/flat_button.h"
#include "ui/ui_style.h"

namespace {

const QString keyTipo = QStringLiteral("tipo");
const QString keyLabel = QStringLiteral("label");
const QString keyValor = QStringLiteral("valor");
const QString keyLabelButton = QStringLiteral("labelbutton");

} // namespace

QVariantMap TextEntryParams::toParams() const
{
    QVariantMap params;
    // Empty texts are left out, since fromParams reads a missing key as an empty string anyway.
    if (!tipo.isEmpty())
        params.insert(keyTipo, tipo);
    if (!label.isEmpty())
        params.insert(keyLabel, label);
    if (!valor.isEmpty())
        params.insert(keyValor, valor);
    // Tested for presence, not for emptiness: an empty label given on purpose survives the trip,
    // while a missing one selects the default in draw.
    if (labelbutton)
        params.insert(keyLabelButton, *labelbutton);
    return params;
}

TextEntryParams TextEntryParams::fromParams(const QVariantMap &params)
{
    TextEntryParams read;
    read.tipo = params.value(keyTipo).toString();
    read.label = params.value(keyLabel).toString();
    read.valor = params.value(keyValor).toString();
    if (params.contains(keyLabelButton))
        read.labelbutton = params.value(keyLabelButton).toString();
    return read;
}

TextEntryOverlay::TextEntryOverlay(AppState &app)
    : KitOverlay(app, ParentHooks::Skip)
{
}

TextEntryOverlay::~TextEntryOverlay() = default;

void TextEntryOverlay::readParams(const QVariantMap &params)
{
    m_params = TextEntryParams::fromParams(params);
    // Keeps the text of an earlier opening from being reported again.
    m_result.reset();
}

void TextEntryOverlay::draw()
{
    const Stage &stage = engine().stage();
    const QRectF safe = UiStyle::safeArea(stage);

    auto *backdrop = new RectObject(&view(), UiStyle::wholeScreen(stage).size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(UiStyle::wholeScreen(stage).topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    // Touches are consumed so that nothing beneath reacts; closing waits for a full tap.
    backdrop->setTouchHandler([](const TouchEvent &) { return true; });
    backdrop->setTapHandler([this](const TapEvent &) {
        close(closeFadeMs);
        return true;
    });

    const double width = safe.width() * 0.8;
    const double height = m_params.isShort() ? 100 : 120;
    // Centred in the safe area: with a safe width of 400 the panel is 320 wide and starts 160 left
    // of the centre.
    m_panel = QRectF(safe.center().x() - width / 2, safe.center().y() - height / 2, width, height);
    auto *panel = new RectObject(&view(), m_panel.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panel.topLeft());
    panel->setFillColor(Qt::white);
    panel->swallowTouches();

    auto *caption = new TextObject(&view(), m_params.label, UiStyle::text(app(), 10));
    caption->setAnchor(0, 0);
    caption->setPos(m_panel.left() + 10, m_panel.top() + 10);

    auto *rule = new RectObject(&view(), QSizeF(width, 1));
    rule->setAnchor(0, 0);
    rule->setPos(m_panel.left(), m_panel.top() + 30);
    rule->setFillColor(Qt::black);

    // The one-line entry is inset by 10 on both sides; the multi-line one spans the panel and
    // starts right under the rule, which is 1 high at 30.
    const QRectF entryRect = m_params.isShort()
        ? QRectF(m_panel.left() + 10, m_panel.top() + 37, width - 20, app().barHeight)
        : QRectF(m_panel.left(), m_panel.top() + 31, width, height * 0.6);
    m_entry = engine().textInput().createField(m_params.isShort() ? TextLines::Single : TextLines::Multiple, entryRect);
    m_entry->setFontSize(14);
    m_entry->setText(m_params.valor);

    const QString label =
        m_params.labelbutton ? *m_params.labelbutton : Lang::upper(Lang::text(QStringLiteral("action_save")));
    m_button = new FlatButton(&view(), QSizeF(width, 30), label, UiStyle::text(app(), 12, Qt::white),
                              UiStyle::color(app().settings.colorAuxiliar1));
    m_button->setPos(m_panel.left(), m_panel.bottom() - 30);
    m_button->setOnRelease([this] {
        // A second press during the fade must not replace the result or close again.
        if (isClosing())
            return;
        // Accepting an empty field gives a result that holds an empty string, which differs from
        // no result. The field may already be gone, hence the null check.
        m_result = TextEntryResult{m_entry ? m_entry->text() : QString()};
        close(closeFadeMs);
    });
}

void TextEntryOverlay::dropNativeWidgets()
{
    // Makes a repeated call, or one before draw, harmless.
    if (!m_entry)
        return;
    m_entry->releaseFocus(); // the keyboard goes down with it
    m_entry.reset();
}

void TextEntryOverlay::reportResult()
{
    if (auto *receiver = parentAs<TextEntryReceiver>())
        receiver->popupTextSelect(m_result);
}
