/*
 * Draws the side menu and turns a touch into a result for the parent scene. create() gathers the
 * rows, the social buttons and the foot button's label once; draw() lays them out and may run
 * again on the same data. A touch on a row, a social button or the foot button goes through
 * choose(), one beside the column through dismiss(). Both set m_result before closing, and
 * reportResult() then passes it on.
 */
#include "screens/account/settings_overlay.h"

#include "app/screen_metrics.h"
#include "data/readers_home.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/tap_area.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QFileInfo>

namespace {

constexpr double textInset = 12;
constexpr double iconGap = 6;
constexpr double socialGap = 8;
// Long entries are not shrunk below this size; what still does not fit is shortened.
constexpr double smallestTextSize = 9;

} // namespace

SettingsOverlay::SettingsOverlay(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Call)
    , m_context(context)
{
}

void SettingsOverlay::create(const SceneEvent &event)
{
    AppState &state = app();
    setCoordinatesOrigin(state, m_context.app.shell().screen());
    m_bottomLabel = SettingsRows::bottomLabel(state);
    SettingsRows::Facts facts;
    facts.serverQueries = HomeReaders::readServerQueries(state, m_context.app.data());
    // The contact page counts as present only if its file is among the resources. It is looked up
    // here and handed to SettingsRows::rows() as a fact.
    facts.contactPageExists = QFileInfo::exists(
        engine().directories().filePath(Directories::Base::Resource, QStringLiteral("images/contacto.html")));
    m_rows = SettingsRows::rows(state, facts);
    m_social = SettingsRows::socialButtons(state);
    // The base class comes last, so that everything draw() reads is in place before it takes over.
    KitOverlay::create(event);
}

void SettingsOverlay::draw()
{
    AppState &state = app();
    const QRectF safe = engine().stage().safeArea();
    // Added first, so the column and its button are laid over it and only touches beside them
    // dismiss the menu.
    TapArea::add(view(), safe, QColor::fromRgbF(0, 0, 0, 0.4f), [this] { dismiss(); });

    const double bar = state.barHeight;
    // The column is the right half of the safe area. For an area of 400 by 800 with a bar of 50 it
    // runs from x 200 to 400; the foot button takes y 750 to 800 and the table the 750 above it.
    m_column = QRectF(safe.center().x(), safe.top(), safe.width() / 2, safe.height());
    m_bottom = QRectF(m_column.left(), m_column.bottom() - bar, m_column.width(), bar);

    ScrollView::Options options;
    // The floor of zero keeps the size valid when the bar is taller than the safe area.
    options.size = QSizeF(m_column.width(), std::max(0.0, m_bottom.top() - m_column.top()));
    options.background = QColor::fromRgbF(1, 1, 1, 0.9f);
    auto *table = new TableView(&view(), engine(), options);
    table->setPos(m_column.topLeft());
    table->setRowRenderer([this](TableRow &row) { drawRow(row); });
    table->setRowTouchHandler([this](const RowTouchEvent &event) { rowTouched(event); });
    m_table = table;
    TableRowOptions row;
    row.height = bar;
    row.lineColor = Qt::transparent;
    row.color = QColor::fromRgbF(1, 1, 1, 0.8f);
    row.pressedColor = UiStyle::color(state.settings.colorBarra, 0.8);
    // The table gets exactly one row per entry of m_rows, because drawRow() and rowTouched() use
    // the row's index to look the entry up.
    for (qsizetype index = 0; index < m_rows.size(); ++index)
        table->insertRow(row);
    table->scrollToTop();

    auto *bottom = new FlatButton(&view(), m_bottom.size(), m_bottomLabel,
                                  UiStyle::text(state, UiStyle::rowTextSize(state), Qt::white),
                                  UiStyle::color(state.settings.colorBarra, 0.9));
    bottom->setObjectName(QStringLiteral("bottomButton"));
    bottom->setPos(m_bottom.topLeft());
    bottom->setOnRelease([this] {
        // The kind is asked for at the release, from the app state of that moment.
        choose({SettingsRows::bottomButtonKind(app()), {}}, SceneEffect::SlideRight, slideMs);
    });
}

void SettingsOverlay::drawRow(TableRow &row)
{
    const SettingsRows::Row &entry = m_rows.at(row.index());
    if (entry.kind == QLatin1String("redes")) {
        drawSocialButtons(row);
        return;
    }
    const AppState &state = app();
    const QSizeF size = row.size();
    QColor colour = Qt::black;
    if (entry.look == SettingsRows::Look::Grey)
        colour = QColor(128, 128, 128);
    else if (entry.look == SettingsRows::Look::Accent)
        colour = UiStyle::color(state.settings.colorAuxiliar1);
    // `right` moves inwards as things are placed. In a row 200 by 50 with a buttonSize of 40 it
    // starts at 188; the icon is 30 wide, so the text must end at 152 and has 140 units of room.
    double right = size.width() - textInset;
    if (!entry.icon.isEmpty()) {
        const double side = std::min(size.height() * 0.6, double(state.buttonSize));
        auto *icon = new ImageObject(&row, engine().directories().filePath(Directories::Base::Resource, entry.icon));
        icon->setSize(QSizeF(side, side));
        icon->setAnchor(1, 0.5);
        icon->setPos(right, size.height() / 2);
        right -= side + iconGap;
    }
    // A long entry (a server query's name, a translation) shrinks a little, then is shortened.
    const double room = right - textInset;
    const TextObject::Style style = TextShortening::shrunkToWidth(
        entry.text, UiStyle::text(state, UiStyle::rowTextSize(state), colour), room, smallestTextSize);
    // The shortening measures with the style already shrunk; with the full size it would cut off
    // more than needed.
    auto *text = new TextObject(&row, TextShortening::shortenToWidth(entry.text, style, room), style);
    text->setAnchor(0, 0.5);
    text->setPos(textInset, size.height() / 2);
}

void SettingsOverlay::drawSocialButtons(TableRow &row)
{
    const QSizeF size = row.size();
    // With a row height of 50 and a buttonSize of 40 the side is min(40, 48) = 40, which puts the
    // button centres at 32, 80, 128 and so on. Nothing wraps, so all buttons share this one line.
    const double side = std::min(size.height() * 0.8, app().buttonSize * 1.2);
    double left = textInset;
    for (const SettingsRows::SocialButton &social : m_social) {
        ButtonObject::Options options;
        options.id = social.tipo;
        options.size = QSizeF(side, side);
        options.defaultImage = engine().directories().filePath(Directories::Base::Resource, social.image);
        auto *button = new ButtonObject(&row, options);
        button->setObjectName(social.tipo);
        button->setPos(left + side / 2, size.height() / 2); // a button stands on its centre
        // The tipo is captured by value, as the handler outlives the loop variable.
        button->setReleaseHandler([this, tipo = social.tipo](ButtonObject &) {
            choose({tipo, {}}, SceneEffect::Fade, chooseFadeMs);
        });
        left += side + socialGap;
    }
}

void SettingsOverlay::rowTouched(const RowTouchEvent &event)
{
    // Only a release counts, and the index is checked because a touch may belong to no entry.
    if (event.phase != RowTouchPhase::Release || event.index < 0 || event.index >= m_rows.size())
        return;
    const SettingsRows::Row &entry = m_rows.at(event.index);
    if (entry.tipo.isEmpty())
        return; // the caption, and the social row away from its buttons
    choose({entry.tipo, entry.codi}, SceneEffect::Fade, chooseFadeMs);
}

// The first choice stands: once the overlay is closing, further touches change neither the result
// nor the effect. m_result must be set before close(), since reportResult() reads it while the
// overlay hides.
void SettingsOverlay::choose(const SettingsResult &result, SceneEffect effect, int ms)
{
    if (isClosing())
        return;
    m_result = result;
    close(effect, ms);
}

void SettingsOverlay::dismiss()
{
    if (isClosing())
        return;
    // An empty result is how the receiver learns that nothing was chosen.
    m_result.reset();
    close(SceneEffect::SlideRight, slideMs);
}

void SettingsOverlay::reportResult()
{
    // A parent that is not a SettingsReceiver is simply not told.
    if (auto *receiver = parentAs<SettingsReceiver>())
        receiver->resumeSettings(m_result);
}
