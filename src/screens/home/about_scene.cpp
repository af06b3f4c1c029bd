/*
 * Shows the information scene as a header over a table whose rows come from the accordion state in
 * m_sections. A tap toggles that state and rebuilds the whole table; nothing is updated in place,
 * and the rows animate because each entry remembers its previous state. m_rows is the snapshot the
 * current table was built from, and drawing, taps and rectangles use its indexes, so it must
 * change together with the table. Web pages are laid over the open section's content row, while
 * the data times are drawn inside it. Back passes through the policies question before leave()
 * picks the next scene.
 */
#include "screens/home/about_scene.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/system_opener.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/home/about_rows.h"
#include "screens/home/info_header.h"
#include "screens/home/policies_marker.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

#include <QUrl>

namespace {

// Empty for `datos` and `localizacion`: the first has no page, the second takes its address from
// the settings.
QString resourcePageOf(const QString &section)
{
    if (section == AboutSections::informacion)
        return QStringLiteral("images/informacion.html");
    if (section == AboutSections::terminos)
        return QStringLiteral("images/terminos.html");
    return {};
}

} // namespace

AboutScene::AboutScene(const ScreenContext &context)
    : InfoSceneBase(context)
{
}

// The wait after the acceptance ends with the scene's other callbacks: shown again, back works.
void AboutScene::willHide()
{
    m_leaving = false;
    InfoSceneBase::willHide();
}

// Worked out afresh for each table, so the rows follow the settings of that moment.
AboutSections::Where AboutScene::where() const
{
    const AppState &app = application().state();
    return {!app.settings.ubicacion.isEmpty(), app.platform == QLatin1String("android")};
}

void AboutScene::draw()
{
    const AppState &app = application().state();
    InfoHeader::Look look;
    look.titleStyle = UiStyle::text(app, app.titleTextSize, Qt::black);
    look.rightText = Lang::text(QStringLiteral("about_app_version")) + app.settings.appversion;
    const QRectF area = InfoHeader::draw(view(), engine(), app, Lang::text(QStringLiteral("about_title")), look,
                                         [this] { backTapped(); });
    // The back button's square is derived from the area below the header: with the area starting
    // at y 65 and a bar height of 44, it begins at y 20 on the area's left edge.
    m_backRect = QRectF(area.left(), area.top() - 1 - app.barHeight, app.barHeight, app.barHeight);
    drawTable(area);
}

void AboutScene::drawTable(const QRectF &area)
{
    if (m_table)
        m_table->removeSelf();
    // Kept so that a tap can rebuild the table in the same place without drawing the header again.
    m_tableArea = area;
    const AppState &app = application().state();
    ScrollView::Options options;
    options.size = area.size();
    options.bounce = Bounce::Off;
    options.background = UiStyle::color(app.settings.colorBarra, 0.1);
    m_table = new TableView(&view(), engine(), options);
    m_table->setPos(area.topLeft());
    m_table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    m_table->setRowTouchHandler([this](const RowTouchEvent &event) {
        if (event.phase == RowTouchPhase::Release)
            rowTapped(event.index);
    });

    // The rows must be stored before the first insertRow, because renderRow looks them up by
    // index.
    m_rows = m_sections.rows(where());
    double used = 0;
    for (const AboutSections::Row &row : std::as_const(m_rows)) {
        TableRowOptions rowOptions;
        rowOptions.color = Qt::transparent;
        rowOptions.lineColor = Qt::transparent;
        // The content row takes what the rows above leave. On a phone with an area 600 high and
        // `terminos` open, that is 600 - 50 - 40 - 40 = 470. The minimum of 1 keeps the height
        // positive when the screen is too short.
        if (row.content)
            rowOptions.height = std::max(area.height() - used, 1.0);
        else
            rowOptions.height =
                row.id == AboutSections::titol ? AboutRows::titleHeight() : AboutRows::sectionHeight(app);
        // Only the section rows show a touch; the title row keeps the gesture unseen.
        rowOptions.pressedColor = row.content || row.id == AboutSections::titol ? Qt::transparent : Qt::white;
        used += rowOptions.height;
        m_table->insertRow(rowOptions);
    }
    // Called even when no section is open, so that the page of a section just closed doesn't stay
    // over the new rows. The new page comes after the loop because rowRect needs the inserted
    // rows.
    dropPage();
    if (!m_rows.isEmpty() && m_rows.last().content)
        showContent(m_rows.last(), rowRect(int(m_rows.size()) - 1));
}

void AboutScene::renderRow(TableRow &row)
{
    // Content rows other than `datos` are left empty here, as showContent covers them with a web
    // page.
    const AboutSections::Row &shown = m_rows.at(row.index());
    const AppState &app = application().state();
    if (shown.id == AboutSections::titol)
        AboutRows::drawTitle(row, app);
    else if (!shown.content)
        AboutRows::drawSection(row, engine(), app, shown.id, m_sections.entry(shown.id));
    else if (shown.id == AboutSections::datos)
        AboutRows::drawTimes(
            row, row.size().width(), engine(), app,
            {Lang::text(QStringLiteral("about_last_updated")), Lang::text(QStringLiteral("about_last_check"))});
}

void AboutScene::showContent(const AboutSections::Row &row, const QRectF &rect)
{
    // The row is listed for any non-empty address, so one that doesn't parse as a URL leaves the
    // content row blank.
    if (row.id == AboutSections::localizacion) {
        const QUrl address(application().state().settings.ubicacion);
        if (address.isValid() && !address.isEmpty())
            showWebPage(address, rect);
        return;
    }
    if (const QString page = resourcePageOf(row.id); !page.isEmpty())
        showResourcePage(page, rect);
}

QList<AboutSections::Row> AboutScene::shownRows() const
{
    return m_rows;
}

QRectF AboutScene::rowRect(int index) const
{
    // The result is in the same coordinates as the table's area, not relative to the table. An
    // index outside the table, or no table yet, gives an empty rectangle.
    if (!m_table || index < 0 || index >= m_table->rowCount())
        return {};
    return QRectF(m_tableArea.left(), m_tableArea.top() + m_table->rowTop(index), m_tableArea.width(),
                  m_table->rowOptions(index).height);
}

void AboutScene::rowTapped(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // A copy, because drawTable replaces m_rows while the id is still needed below.
    const AboutSections::Row row = m_rows.at(index);
    if (row.content)
        return;
    // Returns before the toggle: this row has no entry and nothing to open in place.
    if (row.id == AboutSections::config) {
        engine().opener().open(QUrl(QStringLiteral("app-settings:")));
        return;
    }
    // The title row goes through here too; its id matches no section, so tapping it closes the
    // open one before the tap is counted.
    m_sections.toggle(row.id);
    drawTable(m_tableArea);
    if (row.id == AboutSections::titol)
        titleTapped();
}

void AboutScene::titleTapped()
{
    // tap() answers true only when the gesture is complete; until then a tap has no further
    // effect.
    if (!m_gesture.tap(engine().clock().now() / 1000))
        return;
    SupportGesture::writeMarker(engine().directories());
    application().shell().app().exit();
}

void AboutScene::backTapped()
{
    // Ignores further taps during the wait after the acceptance, which would otherwise leave at
    // once through the branch below.
    if (m_leaving)
        return;
    if (PoliciesMarker::accepted(engine().directories())) {
        leave();
        return;
    }
    const Alert question{Lang::text(QStringLiteral("common_policies")),
                         Lang::text(QStringLiteral("request_policies")),
                         {Lang::text(QStringLiteral("action_read")), Lang::text(QStringLiteral("action_yes"))}};
    // Button 1 is "yes". Any other answer keeps the user on this scene, where the terms can be
    // read, and the next tap on back asks again.
    callbacks().ask(question, [this](int button) {
        if (button != 1)
            return;
        PoliciesMarker::write(engine().directories(), application().state().user);
        m_leaving = true;
        callbacks().later(leaveDelayMs, [this] { leave(); });
    });
}

void AboutScene::leave()
{
    // With nobody signed in and an edition that asks for identification the target is the splash;
    // in the other cases it is the home.
    const AppState &app = application().state();
    const QString target = app.user.isEmpty() && app.settings.identification ? SceneNames::splash : SceneNames::home;
    engine().scenes().gotoScene(target, {SceneEffect::SlideRight, slideMs, {}});
}
