/*
 * Shows an information screen in two panes: a list of sections on the left and the chosen page or
 * the update times on the right. draw() sets the right pane's area before it opens the first page,
 * and drawList() fills m_rows before it inserts rows, because the row renderer reads its texts
 * from there. Taps are matched by the row's text and not its position, except for the title row,
 * which counts taps for a hidden gesture. Leaving for the home scene first requires the policies
 * to be accepted.
 */
#include "screens/home/about_panes_scene.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/system_opener.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/home/about_rows.h"
#include "screens/home/info_header.h"
#include "screens/home/policies_marker.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QUrl>

// These texts are both the labels drawn and the keys compared in rowTapped() and showPage(), so
// two of them must not become equal.
const QString AboutPanesScene::information = QStringLiteral("Información");
const QString AboutPanesScene::terms = QStringLiteral("Términos y condiciones");
const QString AboutPanesScene::data = QStringLiteral("Datos");
const QString AboutPanesScene::location = QStringLiteral("Localización");
const QString AboutPanesScene::deviceSettings = QStringLiteral("Configuración iOS");

void AboutPanesScene::draw()
{
    const AppState &app = application().state();
    InfoHeader::Look look;
    look.titleStyle = UiStyle::text(app, app.titleTextSize, Qt::black);
    const QRectF area = InfoHeader::draw(view(), engine(), app, information, look, [this] { backTapped(); });
    const QRectF leftPane(area.left(), area.top(), area.width() * 0.4, area.height());
    m_rightPane = QRectF(leftPane.right() + 1, area.top(), area.width() - leftPane.width() - 1, area.height());
    auto *line = new RectObject(&view(), QSizeF(1, area.height()));
    line->setAnchor(0, 0);
    line->setPos(leftPane.right(), area.top());
    line->setFillColor(QColor(200, 200, 200));
    drawList(leftPane);
    auto *version =
        new TextObject(&view(), QStringLiteral("Pellamo ") + app.settings.appversion, UiStyle::text(app, 8, Qt::gray));
    version->setAnchor(0.5, 1);
    version->setPos(leftPane.center().x(), leftPane.bottom() - 6);
    showPage(information);
}

void AboutPanesScene::drawList(const QRectF &pane)
{
    const AppState &app = application().state();
    // The title must stay at index 0, where the renderer, the row options and rowTapped() treat it
    // apart. The optional rows go at the end.
    m_rows = {QStringLiteral("Acerca de ") + app.settings.nomEmpresa, information, terms, data};
    if (!app.settings.ubicacion.isEmpty())
        m_rows.append(location);
    // Only iOS has a settings page of the app's own to open; elsewhere the row would lead nowhere.
    if (app.platform == QLatin1String("ios"))
        m_rows.append(deviceSettings);
    m_listArea = pane;
    ScrollView::Options options;
    options.size = pane.size();
    options.bounce = Bounce::Off;
    options.background = UiStyle::color(app.settings.colorBarra, 0.1);
    m_list = new TableView(&view(), engine(), options);
    m_list->setPos(pane.topLeft());
    m_list->setRowRenderer([this](TableRow &row) {
        const AppState &state = application().state();
        const bool title = row.index() == 0;
        const TextObject::Style style = UiStyle::text(state, UiStyle::rowTextSize(state), title ? Qt::black : Qt::gray);
        const QSizeF size = row.size();
        // Room kept for the "...", which the shortening adds past the width it fits.
        auto *text = new TextObject(
            &row, TextShortening::shortenToWidth(m_rows.at(row.index()), style, size.width() - 16, 3), style);
        text->setAnchor(0, 0.5);
        text->setPos(8, size.height() / 2);
    });
    // Only the release counts as a tap, so pressing a row does not open it yet.
    m_list->setRowTouchHandler([this](const RowTouchEvent &event) {
        if (event.phase == RowTouchPhase::Release)
            rowTapped(event.index);
    });
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        TableRowOptions row;
        row.height = index == 0 ? AboutRows::titleHeight() : AboutRows::sectionHeight(app);
        row.color = Qt::transparent;
        // The title gets no pressed colour and no line, so nothing shows that it reacts to taps.
        row.pressedColor = index == 0 ? Qt::transparent : Qt::white;
        row.lineColor = index == 0 ? Qt::transparent : QColor(220, 220, 220);
        m_list->insertRow(row);
    }
}

// The rectangle is in the coordinates of the list's area, made from the row's top and height. It
// is empty before the list exists or for an index outside it.
QRectF AboutPanesScene::rowRect(int index) const
{
    if (!m_list || index < 0 || index >= m_list->rowCount())
        return {};
    return QRectF(m_listArea.left(), m_listArea.top() + m_list->rowTop(index), m_listArea.width(),
                  m_list->rowOptions(index).height);
}

void AboutPanesScene::rowTapped(int index)
{
    // The times are taken away at each tap, whichever row follows. The pointer is cleared as well,
    // so the next tap does not remove the same group again.
    if (m_times)
        m_times->removeSelf();
    m_times = nullptr;
    // An index outside the list gives an empty text, which matches no section, so nothing opens.
    const QString row = m_rows.value(index);
    if (index == 0) {
        // The gesture gets the clock's value divided by 1000 and tells when its taps are complete.
        // The marker has to be written before the exit, since the app ends there. Every other tap
        // on the title does nothing more.
        if (m_gesture.tap(engine().clock().now() / 1000)) {
            SupportGesture::writeMarker(engine().directories());
            application().shell().app().exit();
        }
        return;
    }
    if (row == data)
        showTimes();
    else if (row == deviceSettings)
        engine().opener().open(QUrl(QStringLiteral("app-settings:")));
    else
        showPage(row);
}

void AboutPanesScene::showPage(const QString &row)
{
    // A text that matches none of the three leaves the right pane as it is. The location row
    // exists only when the setting holds an address, so the page has something to load.
    if (row == information)
        showResourcePage(QStringLiteral("images/informacion.html"), m_rightPane);
    else if (row == terms)
        showResourcePage(QStringLiteral("images/terminos.html"), m_rightPane);
    else if (row == location)
        showWebPage(QUrl(application().state().settings.ubicacion), m_rightPane);
}

void AboutPanesScene::showTimes()
{
    // The page goes first, so that it does not stay in the pane together with the times. The group
    // is placed at the pane's corner, and the times are drawn relative to it.
    dropPage();
    auto *times = new GroupObject(&view());
    times->setPos(m_rightPane.topLeft());
    m_times = times;
    AboutRows::drawTimes(*times, m_rightPane.width(), engine(), application().state(),
                         {QStringLiteral("Última actualización"), QStringLiteral("Última comprobación")});
}

void AboutPanesScene::backTapped()
{
    // Shared by both ways out. The answer handler below holds its own copy, since this local is
    // gone once backTapped() returns.
    const auto home = [this] { engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, slideMs, {}}); };
    if (PoliciesMarker::accepted(engine().directories())) {
        home();
        return;
    }
    const Alert question{QStringLiteral("Políticas"),
                         QStringLiteral("¿Has leído y aceptas las políticas de privacidad y condiciones de compra?"),
                         {QStringLiteral("LEER"), QStringLiteral("SI")}};
    callbacks().ask(question, [this, home](int button) {
        // Button 1 is "SI". "LEER" leaves the user on this scene, where the terms can be opened.
        if (button != 1)
            return;
        // Written before leaving, so the next time the back button goes home without asking.
        PoliciesMarker::write(engine().directories(), application().state().user);
        home();
    });
}
