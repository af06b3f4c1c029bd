// The list popup of a selectable registration field (popupRegSelectable): a panel of the
// field's values over the form; a value released becomes the field's value.
#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "screens/account/registration_panel.h"
#include "ui/flat_button.h"
#include "ui/form_list.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

// The drawn buttons and the rects in m_listRows both step by this height, so the two agree only
// while they share it.
constexpr double valueRowHeight = 40;

} // namespace

void RegistrationPanel::openList(int index)
{
    // m_list and m_view are set by draw(), so nothing opens before the form is drawn or after
    // dropInputs(). m_listOpen turns away a second Began event while the popup is up.
    if (!m_list || !m_view || m_listOpen)
        return;
    m_list->setInputsCovered(true);
    m_listOpen = true;
    drawList(index);
}

void RegistrationPanel::drawList(int index)
{
    const RegistrationField &field = m_form.extras.at(index);
    const QRectF safe = UiStyle::safeArea(engine().stage());
    const double bar = app().barHeight;
    m_popup = new GroupObject(m_view);
    auto *backdrop = new RectObject(m_popup, safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTapHandler([this](const TapEvent &) { return closeList(), true; });

    // The panel grows with its values up to a cap, and the ScrollView holds the rest. With a bar
    // of 44 and a safe height of 600 the cap is 468 when the registration setting is on, else 300:
    // five values need 44 + 200 = 244 and fit, twenty need 844 and are cut to the cap.
    const double maxHeight = app().settings.registration ? safe.height() - 3 * bar : safe.height() / 2;
    const double height = std::min(bar + valueRowHeight * double(field.values.size()), maxHeight);
    const QRectF panel(safe.center().x() - safe.width() * 0.35, safe.top() + bar, safe.width() * 0.7, height);
    auto *box = new RectObject(m_popup, panel.size());
    box->setAnchor(0, 0);
    box->setPos(panel.topLeft());
    box->setFillColor(Qt::white);
    // Without this a touch on the panel itself could fall through to the backdrop, whose tap
    // handler closes the list.
    box->swallowTouches();

    TitleBar::addBack(*m_popup, engine(), app(),
                      TitleBar::backCentre(app(), QRectF(panel.topLeft(), QSizeF(panel.width(), bar))),
                      [this] { closeList(); });
    const QString title = Lang::text(QStringLiteral("common_selection_of")) + QLatin1Char(' ') + field.text;
    const TextObject::Style titleStyle = UiStyle::text(app(), 12, Qt::black);
    auto *heading =
        new TextObject(m_popup, TextShortening::shortenToWidth(title, titleStyle, panel.width() - 2 * bar), titleStyle);
    heading->setPos(panel.center().x(), panel.top() + bar / 2);

    auto *values =
        new ScrollView(m_popup, engine(), {.size = QSizeF(panel.width(), height - bar), .bounce = Bounce::Off});
    values->setPos(panel.left(), panel.top() + bar);
    const TextObject::Style rowStyle = UiStyle::text(app(), UiStyle::rowTextSize(app()), Qt::darkGray);
    m_listRows.clear();
    for (int row = 0; row < field.values.size(); ++row) {
        // These rects are worked out once, for the unscrolled list; they do not follow the
        // ScrollView when it moves.
        m_listRows.append(
            QRectF(panel.left(), panel.top() + bar + row * valueRowHeight, panel.width(), valueRowHeight));
        auto *value = new FlatButton(&values->content(), QSizeF(panel.width(), valueRowHeight), field.values.at(row),
                                     rowStyle, Qt::white);
        value->setPos(0, row * valueRowHeight);
        // The text is captured by value because the handler runs long after the local `field`
        // reference is gone. It is stored before closeList(), whose redraw shows the field from
        // m_form.
        value->setOnRelease([this, index, chosen = field.values.at(row)] {
            setExtraValue(index, chosen);
            closeList();
        });
    }
}

void RegistrationPanel::closeList()
{
    if (!m_listOpen)
        return;
    m_listOpen = false;
    if (m_popup)
        m_popup->removeSelf();
    m_popup = nullptr;
    m_listRows.clear();
    if (m_list)
        m_list->setInputsCovered(false);
    // This comes last: the redraw runs draw(), which replaces m_list, so the popup must be gone
    // and the inputs uncovered by then.
    redrawInPlace();
}
