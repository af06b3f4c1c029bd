/*
 * Draws the customer's data as a title bar above a table of rows, and opens the overlays reached
 * from them. draw() clears the view and builds everything anew, both before the scene shows and
 * after a resize. The options overlay answers through popupSelect(), which leads on to the sign-in
 * overlay for a password change. The delivery section's row carries its own button, which opens
 * the address selection.
 */
#include "screens/account/customer_data_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/platform/text_fields.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/account/customer_sheet_rows.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

// Both kinds are sent as the popup's tipo. popupSelect() compares the tipo that comes back, so a
// result of the address selection is ignored there.
const QString deliveryAddressesKind = QStringLiteral("5");
const QString optionsKind = QStringLiteral("optionsuser");

} // namespace

CustomerDataScene::CustomerDataScene(const ScreenContext &context)
    : ScreenScene(context)
{
}

void CustomerDataScene::willShow(const SceneEvent &)
{
    draw();
}

void CustomerDataScene::screenResized()
{
    AppState &state = application().state();
    // The measures are adapted before draw(), which lays out the bar and the rows from the same
    // state.
    adaptMeasures(state);
    // An overlay laid out for the old size goes; the sheet is drawn for the new one.
    if (engine().scenes().isOverlayShowing())
        engine().scenes().hideOverlay(SceneEffect::SlideDown, 200);
    draw();
}

void CustomerDataScene::draw()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    // The old table was among the children just removed. With the pointer cleared,
    // addressesButtonRect() answers with an empty rectangle until drawRows() sets a new table.
    m_table = nullptr;
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    drawHeader(safe);
    const double bar = application().state().barHeight;
    // The rows start one unit below the bar and lose that unit in height: in a safe area 800 high
    // from 0, with a bar of 50, they start at 51 and are 749 high.
    drawRows(QRectF(safe.left(), safe.top() + bar + 1, safe.width(), safe.height() - bar - 1));
}

void CustomerDataScene::drawHeader(const QRectF &safe)
{
    const AppState &app = application().state();
    TitleBar::Contents contents;
    contents.onBack = [this] { goBack(); };
    // Without a user the sheet is titled as the registration form, otherwise as the profile.
    contents.title = app.user.isEmpty() ? Lang::text(QStringLiteral("nav_registration_form"))
                                        : Lang::text(QStringLiteral("settings_nav_profile")) + QLatin1Char(' ');
    if (app.settings.canviPassword)
        contents.right.append({QStringLiteral("options"), QStringLiteral("images/menu_2-64.png"),
                               [this] { openOptions(); }, UiStyle::color(app.settings.colorBarra)});
    const TitleBar::Drawn drawn =
        TitleBar::add(view(), engine(), app, QRectF(safe.topLeft(), QSizeF(safe.width(), app.barHeight)), contents);
    m_backButton = IconButton::placeOf(drawn.back);
    // value(0) copes with an empty list, which at(0) would not: the options button is added only
    // when canviPassword is on.
    m_optionsButton = IconButton::placeOf(drawn.right.value(0));
}

void CustomerDataScene::drawRows(const QRectF &area)
{
    const AppState &app = application().state();
    const QList<CustomerSheetRows::Row> rows = CustomerSheetRows::rows(application().data().customer);
    ScrollView::Options options;
    options.size = area.size();
    options.bounce = Bounce::Off;
    m_table = new TableView(&view(), engine(), options);
    m_table->setPos(area.topLeft());
    const double textSize = UiStyle::rowTextSize(app);
    // The renderer holds its own copy of the rows because it is still needed after drawRows()
    // returns, when further rows come into sight. A change in the customer's data therefore shows
    // after the next draw().
    m_table->setRowRenderer([this, rows, textSize](TableRow &tableRow) {
        const CustomerSheetRows::Row &row = rows.at(tableRow.index());
        const QSizeF size = tableRow.size();
        const AppState &state = application().state();
        const bool section = row.kind == CustomerSheetRows::Row::Kind::Section;
        TextObject::Style labelStyle = UiStyle::text(state, textSize, section ? Qt::black : Qt::gray);
        labelStyle.bold = section;
        // A section label leaves room for the margins and a square button as wide as the row is
        // high: 330 in a row of 400 by 50. Other labels end at 60% less 20, here 220, and their
        // value starts at 240.
        const double labelWidth = section ? size.width() - 20 - size.height() : size.width() * 0.6 - 20;
        auto *label = new TextObject(
            &tableRow, TextShortening::shortenToWidth(Lang::text(row.labelKey), labelStyle, labelWidth), labelStyle);
        // The delivery section's magnifier belongs to its row: it scrolls with it.
        if (section && row.id == QLatin1String("entrega")) {
            // The button fills the square at the row's right end; addressesButtonRect() computes
            // the same square, so the two must change together.
            const QPointF centre(size.width() - size.height() / 2, size.height() / 2);
            new IconButton(&tableRow, engine(), IconButton::square(centre, size.height()),
                           {.id = QStringLiteral("direcciones"),
                            .image = QStringLiteral("images/search-64.png"),
                            .pictureShare = 0.7},
                           [this] { openDeliveryAddresses(); });
        }
        label->setAnchor(0, 0.5);
        label->setPos(10, size.height() / 2);
        if (!section) {
            const TextObject::Style valueStyle = UiStyle::text(state, textSize);
            auto *value = new TextObject(
                &tableRow,
                // Room kept for the "...", which the shortening adds past the width it fits.
                TextShortening::shortenToWidth(row.value, valueStyle, size.width() * 0.4 - 10, 3), valueStyle);
            value->setAnchor(0, 0.5);
            value->setPos(size.width() * 0.6, size.height() / 2);
        }
    });
    // Rows in sight are drawn as they are inserted: the renderer is in place first.
    for (const CustomerSheetRows::Row &row : rows) {
        // One table row is inserted per entry and in the same order, because the renderer uses the
        // table row's index to look up its entry.
        TableRowOptions rowOptions;
        rowOptions.height = app.barHeight;
        const bool section = row.kind == CustomerSheetRows::Row::Kind::Section;
        rowOptions.color = section ? QColor(235, 235, 235) : QColor(Qt::white);
        rowOptions.pressedColor = rowOptions.color; // rows react to no touch
        m_table->insertRow(rowOptions);
    }
    // Stays -1 when there is no delivery section, which addressesButtonRect() treats as no button.
    m_addressesRow = -1;
    for (int index = 0; index < rows.size(); ++index) {
        if (rows.at(index).kind == CustomerSheetRows::Row::Kind::Section
            && rows.at(index).id == QLatin1String("entrega"))
            m_addressesRow = index;
    }
}

QRectF CustomerDataScene::addressesButtonRect() const
{
    // The row's position is asked for at each call, not stored, since the row moves with
    // scrolling. A row that is not rendered at the moment gives an empty rectangle.
    TableRow *row = m_table && m_addressesRow >= 0 ? m_table->renderedRow(m_addressesRow) : nullptr;
    if (!row)
        return {};
    const double side = row->size().height();
    // The square is in the row's own coordinates, for a row of 400 by 50 from x 350 to 400, and
    // the transform turns it into scene coordinates.
    return row->sceneTransform().mapRect(QRectF(row->size().width() - side, 0, side, side));
}

void CustomerDataScene::goBack()
{
    SceneManager &scenes = engine().scenes();
    // The name is taken from the history once and kept, as it decides both the effect and the
    // scene to go to.
    const QString previous = application().shell().history().popScene();
    const SceneEffect effect = previous == SceneNames::splash ? SceneEffect::SlideDown : SceneEffect::SlideRight;
    scenes.gotoScene(previous, {effect, slideMs, {}});
}

void CustomerDataScene::openOptions()
{
    PopupParams params;
    params.tipo = optionsKind;
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, popupFadeMs, params.toParams(), OverlayModality::Modal});
}

void CustomerDataScene::openDeliveryAddresses()
{
    PopupParams params;
    params.tipo = deliveryAddressesKind;
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::Fade, popupFadeMs, params.toParams(), OverlayModality::Modal});
}

void CustomerDataScene::popupSelect(const std::optional<PopupResult> &result)
{
    // No result, or one of another kind, ends here. A result of optionsKind leads to the password
    // change whatever else it holds.
    if (!result || result->tipo != optionsKind)
        return;
    // The selection overlay is still on its way out; the sign-in opens once it has begun.
    callbacks().later(1, [this] { openChangePassword(); });
}

void CustomerDataScene::openChangePassword()
{
    // The password change has no scene of its own here: it is the sign-in overlay, opened with
    // these two flags set.
    SignInParams params;
    params.amagarSN = true;
    params.canviapass = true;
    engine().scenes().showOverlay(
        SceneNames::signIn, {SceneEffect::ZoomInOutFade, signInFadeMs, params.toParams(), OverlayModality::Modal});
}
