/*
 * Shows a side panel with a search field above a list or a grid of tiles, and turns a choice there
 * into a result for the opener. The mode, derived from the app's search kind, decides which
 * entries are loaded, how rows are drawn and what a tap means. m_entries is the shared state: rows
 * and touches refer to it by index, so each reload is followed by fillTable() or a redraw. Choices
 * that end the panel go through finish(), other ways out through dismiss(); both settle m_result
 * before closing, as reportResult() passes it on.
 */
#include "screens/catalogue/search_panel.h"

#include "app/file_safe_code.h"
#include "app/screen_metrics.h"
#include "data/readers_categories.h"
#include "data/user_stat.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/platform/directories.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "screens/catalogue/catalogue_header.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/tap_area.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QFileInfo>

namespace {

constexpr double textInset = 10;
constexpr double childInset = 20;
constexpr double fieldGap = 6;
// Compared with the width times the stage's scale, so it counts device pixels, not stage units.
constexpr double narrowWindowPixels = 700;

double phoneBonus(const AppState &app, double size, double bonus)
{
    return app.isPhone ? size + bonus : size;
}

} // namespace

SearchPanel::SearchPanel(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Skip, Reporting::AtBothHidingPhases)
    , m_context(context)
    , m_field(context.app.engine(), context.app.state(), callbacks())
{
    m_field.setOnSearch([this](const QString &text) {
        recordUsage(QStringLiteral("SCH"), text);
        app().categoryFilter.clear();
        finish({QStringLiteral("buscar"), text});
    });
}

void SearchPanel::readParams(const QVariantMap &params)
{
    const SearchPanelParams panel = SearchPanelParams::fromParams(params);
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    // Opening for products leaves a brand view chosen earlier with the toggle as it is; any other
    // request replaces the kind.
    const bool keepsKind = panel.tipo == QLatin1String("producte")
        && (app().searchKind == QLatin1String("producte") || app().searchKind == QLatin1String("marcas"));
    if (!keepsKind)
        app().searchKind = panel.tipo;
    if (panel.categoria)
        m_selection = *panel.categoria;
    // The order matters: the mode is read from the search kind settled above, and loading needs
    // both the mode and the selection.
    m_mode = SearchPanelEntries::mode(app());
    // With this setting the entries stay empty, and draw() stops after the header.
    if (!app().settings.ocultarAccesoCatalogoEntero)
        loadEntries();
    if (!app().searchText.isEmpty())
        m_field.setText(app().searchText);
}

void SearchPanel::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    if (phase == ScenePhase::Will) {
        // Does nothing without a table, as when the whole catalogue is hidden and only the header
        // is drawn.
        scrollToSelection();
        // Only the edition with this company name opens with the field focused; elsewhere the user
        // taps the field first.
        if (app().settings.nomEmpresa == QLatin1String("Morvesta"))
            m_field.focus();
    }
}

void SearchPanel::reportResult()
{
    // Unlike the search bar, this reports a dismissal too, with an empty result, so a receiver
    // must be ready for a call without a search.
    if (auto *receiver = parentAs<SearchReceiver>())
        receiver->resumeSearch(m_result);
}

void SearchPanel::dropNativeWidgets()
{
    m_field.remove();
}

void SearchPanel::loadEntries()
{
    m_entries = SearchPanelEntries::load(app(), m_context.app.data(), m_mode, m_selection);
}

// --- drawing ---

void SearchPanel::draw()
{
    const Stage &stage = engine().stage();
    const QRectF safe = stage.safeArea();
    TapArea::add(view(), safe, QColor::fromRgbF(0, 0, 0, 0.4f), [this] { dismiss(); });

    // The list takes 0.6 of the width, or 0.75 in a narrow window: 320 units at scale 2 are 640
    // pixels, below 700, and give a panel of 240; 400 units at scale 2 are 800 pixels and also
    // give 240.
    double share = 0.6;
    if (SearchPanelEntries::isTileGrid(m_mode))
        share = stage.orientation() == Orientation::Portrait ? 0.9 : 0.75;
    else if (stage.screen().width() * stage.scale() < narrowWindowPixels)
        share = 0.75;
    m_panel = QRectF(safe.topLeft(), QSizeF(safe.width() * share, safe.height()));
    auto *panel = new RectObject(&view(), m_panel.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panel.topLeft());
    panel->setFillColor(Qt::white);
    // The dismissing area lies under the whole panel; without this, a tap on an empty white spot
    // could reach it and close the panel.
    panel->swallowTouches();

    drawHeader();
    // draw() runs again after a switch of brands, when the toggle may no longer be offered; a null
    // rectangle lets the table reach the panel's bottom.
    m_toggle = {};
    if (app().settings.ocultarAccesoCatalogoEntero)
        return;
    if (offersBrandToggle())
        drawToggle();
    const double top = m_panel.top() + app().barHeight;
    // For a panel from 0 to 600 with a bar of 50, the table runs from 50 to 550 above the toggle,
    // or to 600 without one.
    const double bottom = m_toggle.isNull() ? m_panel.bottom() : m_toggle.top();
    ScrollView::Options options;
    options.size = QSizeF(m_panel.width(), std::max(0.0, bottom - top));
    options.background = Qt::white;
    auto *table = new TableView(&view(), engine(), options);
    table->setPos(m_panel.left(), top);
    if (SearchPanelEntries::isTileGrid(m_mode)) {
        table->setRowRenderer([this](TableRow &row) { drawTileRow(row); });
        table->setRowTouchHandler([this](const RowTouchEvent &event) { tileTouched(event); });
    } else {
        table->setRowRenderer([this](TableRow &row) { drawListRow(row); });
        table->setRowTouchHandler([this](const RowTouchEvent &event) { listTouched(event); });
    }
    m_table = table;
    fillTable();
}

void SearchPanel::drawHeader()
{
    const double barHeight = app().barHeight;
    const QRectF header(m_panel.topLeft(), QSizeF(m_panel.width(), barHeight));
    TapArea::add(view(), header, Qt::white, [this] { dismiss(); });

    const double size = app().buttonSize;
    // Each button moves this edge two sizes to the left. With an edge at 300 and buttons of 40,
    // the scanner is centred at 260 and the search button at 180; the search button then starts at
    // 160, and the field runs from 10 to 154.
    double right = header.right();
    if (app().settings.qrScanner) {
        IconButton *scanner = new IconButton(
            &view(), engine(), IconButton::square(QPointF(right - size, header.center().y()), size),
            {.image = QStringLiteral("images/barcode_scanner-64.png")}, [this] { m_field.dropKeyboard(); });
        scanner->setObjectName(QStringLiteral("scanner"));
        right -= 2 * size;
    }
    const QPointF searchCentre(right - size, header.center().y());
    m_searchButton = QRectF(searchCentre - QPointF(size / 2, size / 2), QSizeF(size, size));
    new IconButton(&view(), engine(), IconButton::square(searchCentre, size),
                   {.image = QStringLiteral("images/search-64.png")}, [this] { m_field.startSearch(); });
    const double fieldLeft = header.left() + textInset;
    const double fieldRight = m_searchButton.left() - fieldGap;
    m_field.draw(view(), QRectF(fieldLeft, header.top() + 4, std::max(20.0, fieldRight - fieldLeft), barHeight - 8));
}

bool SearchPanel::offersBrandToggle()
{
    const EditionSettings &settings = app().settings;
    // The settings are tested first, so the brands are looked up in the data only when nothing
    // else rules the toggle out.
    return settings.showMarcas && m_mode != PanelMode::Documents && m_mode != PanelMode::Receipts
        && !settings.ocultarAccesoCatalogoEntero && !settings.bloquearFiltroCategoria
        && CategoryReaders::hasBrands(app(), m_context.app.data());
}

void SearchPanel::drawToggle()
{
    m_toggle = QRectF(m_panel.left(), m_panel.bottom() - app().barHeight, m_panel.width(), app().barHeight);
    // The label names the view a tap leads to, not the one on show.
    const QString key =
        m_mode == PanelMode::Brands ? QStringLiteral("action_view_categories") : QStringLiteral("action_view_brands");
    auto *toggle = new FlatButton(&view(), m_toggle.size(), Lang::text(key), UiStyle::text(app(), 10, Qt::white),
                                  UiStyle::color(app().settings.colorAuxiliar1));
    toggle->setPos(m_toggle.topLeft());
    toggle->setOnRelease([this] { toggleBrands(); });
}

void SearchPanel::fillTable()
{
    if (!m_table)
        return;
    m_table->deleteAllRows();
    TableRowOptions options;
    options.lineColor = Qt::transparent;
    if (SearchPanelEntries::isTileGrid(m_mode)) {
        options.height = tileRowHeight;
        // Rounded up so that a last row with free places still gets its row: were there 3 columns,
        // 7 entries would give (7 + 2) / 3 = 3 rows.
        const qsizetype rows = (m_entries.size() + tileColumns - 1) / tileColumns;
        for (qsizetype row = 0; row < rows; ++row)
            m_table->insertRow(options);
    } else {
        options.height = app().isPhone ? 40 : 30;
        options.color = QColor::fromRgbF(1, 1, 1, 0.9f);
        options.pressedColor = UiStyle::color(app().settings.colorBarra);
        for (qsizetype row = 0; row < m_entries.size(); ++row)
            m_table->insertRow(options);
    }
    // A refilled table starts at its top, so a caller that wants an entry in sight has to scroll
    // after this.
    m_table->scrollToTop();
}

void SearchPanel::drawListRow(TableRow &row)
{
    // value() gives an empty entry when the index is past the end, where at() requires a valid
    // one.
    const PanelEntry entry = m_entries.value(row.index());
    const QSizeF size = row.size();
    const bool documents = m_mode == PanelMode::Documents;
    const double textSize = phoneBonus(app(), entry.isChild ? 8 : 10, 4);
    const TextObject::Style style = UiStyle::text(app(), textSize, entry.isChild ? QColor(0, 0, 0, 128) : Qt::black);
    // Documents keep their full text; other entries are cut to the row's width divided by 1.3,
    // which is 200 in a row of 260.
    const QString shown =
        documents ? entry.text : TextShortening::shortenToWidth(entry.text, style, size.width() / 1.3, 1);
    auto *text = new TextObject(&row, shown, style);
    text->setAnchor(0, 0.5);
    text->setPos(entry.isChild ? childInset : textInset, size.height() / 2);
    // The chevron marks the open top-level category and filters by it as a whole. A tap on the
    // rest of that row means something else: it clears the selection, see chooseListEntry().
    if (m_mode == PanelMode::Categories && !m_selection.isEmpty() && entry.code == m_selection && !entry.isChild) {
        const double chevron = 1.3 * app().buttonSize;
        auto *go =
            new ImageObject(&row,
                            engine().directories().filePath(Directories::Base::Resource,
                                                            QStringLiteral("images/Circled Chevron Right-64.png")));
        go->setSize(QSizeF(chevron, chevron));
        go->setAnchor(1, 0.5);
        go->setPos(size.width(), size.height() / 2);
        go->setObjectName(QStringLiteral("chevron"));
        go->setHitTestable(true);
        // The code is captured by value because the entry is a local copy that ends with this
        // drawing.
        go->setTouchHandler([this, go, code = entry.code](const TouchEvent &event) {
            if (event.phase == TouchPhase::Began)
                event.setFocus(go);
            if (event.phase == TouchPhase::Ended) {
                // The focus is given back before the choice, which may start closing the panel
                // this image belongs to.
                event.setFocus(nullptr);
                chooseCategory(code);
            }
            return true;
        });
    }
}

void SearchPanel::drawTileRow(TableRow &row)
{
    const QSizeF size = row.size();
    const double width = size.width() / tileColumns;
    for (int column = 0; column < tileColumns; ++column) {
        // Entries fill the grid row by row: with 3 columns, row 2 holds entries 6 to 8, and the
        // loop ends early where the last row has free places.
        const int index = row.index() * tileColumns + column;
        if (index >= m_entries.size())
            break;
        const PanelEntry &entry = m_entries.at(index);
        // Leaves 2 units on each side, so neighbours stand 4 apart: with columns of 100, the
        // second tile runs from 102 to 198. The press mark in tileTouched() uses the same
        // measures.
        const QRectF tile(column * width + 2, 2, width - 4, size.height() - 4);
        if (entry.kind == PanelEntry::Kind::Entry) {
            drawCategoryTile(row, entry, tile);
        } else {
            const bool back = entry.kind == PanelEntry::Kind::BackTile;
            const double icon = (back ? 1.5 : 1.0) * app().buttonSize;
            auto *image = new ImageObject(
                &row,
                engine().directories().filePath(Directories::Base::Resource,
                                                back ? QStringLiteral("images/Circled Chevron Left-64.png")
                                                     : QStringLiteral("images/Circled Chevron Right-64.png")));
            // The icon sits at the tile's bottom and the label at its top; the limit of 0.6 of the
            // height leaves the label room, so a tile 50 high gets an icon of at most 30.
            image->setSize(QSizeF(icon, icon).boundedTo(QSizeF(tile.height() * 0.6, tile.height() * 0.6)));
            image->setAnchor(0.5, 1);
            image->setPos(tile.center().x(), tile.bottom());
            auto *label = new TextObject(&row, entry.text, UiStyle::text(app(), 10));
            label->setAnchor(0.5, 0);
            label->setPos(tile.center().x(), tile.top());
        }
    }
}

// A tile shows the category's picture from the downloaded images, else its name on colour.
void SearchPanel::drawCategoryTile(TableRow &row, const PanelEntry &entry, const QRectF &tile)
{
    QString picture;
    // The code becomes part of a path, so a code that is not a plain file name is not looked up
    // and gets the coloured tile.
    if (FileSafeCode::isPlainFileName(entry.code + QStringLiteral(".jpg"))) {
        // The first file that exists wins. Both spellings of the extension are tried because some
        // file systems tell upper from lower case.
        for (const QString &extension : {QStringLiteral(".jpg"), QStringLiteral(".JPG"), QStringLiteral(".png")}) {
            const QString path = engine().directories().filePath(
                Directories::Base::Caches, QStringLiteral("categorias/") + entry.code + extension);
            if (QFileInfo::exists(path)) {
                picture = path;
                break;
            }
        }
    }
    if (!picture.isEmpty()) {
        auto *image = new ImageObject(&row, picture);
        image->setSize(tile.size());
        image->setAnchor(0, 0);
        image->setPos(tile.topLeft());
        return;
    }
    auto *fill = new RectObject(&row, tile.size());
    fill->setAnchor(0, 0);
    fill->setPos(tile.topLeft());
    fill->setFillColor(UiStyle::color(app().settings.colorBarra));
    fill->setStroke(Qt::white, 2);
    TextObject::Style style = UiStyle::text(app(), phoneBonus(app(), 10, 4), Qt::white);
    style.alignment = Qt::AlignHCenter;
    auto *label = new TextObject(&row, entry.text, style, tile.width() - 2);
    label->setPos(tile.center());
    // The label wraps at the tile's width and is cut only if it grows too high, to about two
    // lines: in a tile 96 wide, to 2 * 94 = 188 units of text.
    if (label->height() > tile.height())
        label->setText(TextShortening::shortenToWidth(entry.text, style, (tile.width() - 2) * 2, 1));
}

// --- choices ---

void SearchPanel::listTouched(const RowTouchEvent &event)
{
    // The index is checked against the current entries because at() below must not be given one
    // past the end.
    if (event.phase != RowTouchPhase::Release || isClosing() || event.index >= m_entries.size())
        return;
    chooseListEntry(m_entries.at(event.index));
}

// Taken by value on purpose: loadEntries() replaces the list the entry came from, and its code is
// still needed afterwards.
void SearchPanel::chooseListEntry(PanelEntry entry)
{
    switch (m_mode) {
    case PanelMode::Brands:
        chooseBrand(entry.code);
        return;
    case PanelMode::Documents:
    case PanelMode::Receipts:
        finish({QStringLiteral("taula"), entry.code});
        return;
    case PanelMode::Categories:
    case PanelMode::CategoryTiles:
        break;
    }
    // A second tap on the selected entry clears the selection, which brings back the list as it is
    // without one.
    const bool clears = entry.code == m_selection;
    m_selection = clears ? QString() : entry.code;
    recordUsage(QStringLiteral("CAT"), m_selection);
    // A category without children ends the panel as a filter; one with children, or a cleared
    // selection, stays here and reloads the list.
    if (!clears && !CategoryReaders::hasChildren(app(), m_context.app.data(), entry.code)) {
        app().searchText.clear();
        app().categoryFilter = entry.code;
        // The result carries no text here: the chosen code travels in the app's category filter,
        // set just before.
        finish({QStringLiteral("categoria"), std::nullopt});
        return;
    }
    loadEntries();
    fillTable();
    const QString tapped = entry.code;
    // Scrolls back to the tapped entry, since the refill went to the top. The entry is looked up
    // by its code when the timer fires, because its index can differ in the reloaded list;
    // children are passed over.
    callbacks().later(scrollDelayMs, [this, tapped] {
        if (!m_table)
            return;
        for (qsizetype index = 0; index < m_entries.size(); ++index) {
            if (m_entries.at(index).code == tapped && !m_entries.at(index).isChild) {
                m_table->scrollToIndex(int(index));
                return;
            }
        }
    });
}

int SearchPanel::tileAt(const RowTouchEvent &event) const
{
    if (!m_table)
        return -1;
    const double x = event.position.x() - m_table->stageBounds().left();
    // With 3 columns in a width of 300, x = 150 falls in column 1, and in row 2 that is entry 7.
    // The clamp keeps a touch right on the edge, x = 300, in the last column. Free places after
    // the last entry give -1.
    const int column = std::clamp(int(x / (m_table->width() / tileColumns)), 0, tileColumns - 1);
    const int index = event.index * tileColumns + column;
    return index < m_entries.size() ? index : -1;
}

void SearchPanel::tileTouched(const RowTouchEvent &event)
{
    if (isClosing() || !m_table)
        return;
    const int index = tileAt(event);
    // The old mark goes on each event, whatever its phase, so at most one tile is marked and a
    // release leaves none.
    if (m_mark)
        m_mark->removeSelf();
    m_mark = nullptr;
    if (event.phase == RowTouchPhase::Press && index >= 0 && event.row) {
        // The mark goes into the row in sight; a new drawing of the row drops it with the row.
        const double width = event.row->size().width() / tileColumns;
        auto *mark = new RectObject(event.row, QSizeF(width - 4, event.row->size().height() - 4));
        mark->setAnchor(0, 0);
        mark->setPos((index % tileColumns) * width + 2, 2);
        mark->setFillColor(QColor(0, 0, 0, 60));
        m_mark = mark;
    }
    if (event.phase == RowTouchPhase::Release && index >= 0)
        chooseTile(m_entries.at(index));
}

void SearchPanel::chooseTile(PanelEntry entry)
{
    if (entry.kind == PanelEntry::Kind::BackTile) {
        // The back tile is the way to undo a selection in the grid; tapping a tile twice does not
        // clear it as in the list.
        m_selection.clear();
        loadEntries();
        fillTable();
        return;
    }
    if (entry.kind == PanelEntry::Kind::FilterTile) {
        // Filters by the tile's category without asking for children, so a category that has some
        // can be chosen as a whole.
        chooseCategory(entry.code);
        return;
    }
    m_selection = entry.code;
    recordUsage(QStringLiteral("CAT"), m_selection);
    if (CategoryReaders::hasChildren(app(), m_context.app.data(), entry.code)) {
        loadEntries();
        fillTable();
        return;
    }
    app().searchText.clear();
    app().categoryFilter = entry.code;
    finish({QStringLiteral("categoria"), std::nullopt});
}

void SearchPanel::chooseCategory(const QString &code)
{
    if (isClosing())
        return;
    recordUsage(QStringLiteral("CAT"), code);
    // Text and category replace each other: choosing a category empties the search text, while a
    // text search clears the category filter.
    app().searchText.clear();
    app().categoryFilter = code;
    finish({QStringLiteral("categoria"), std::nullopt});
}

void SearchPanel::chooseBrand(const QString &code)
{
    recordUsage(QStringLiteral("SCH"), code);
    app().categoryFilter.clear();
    // A brand travels in the result itself, unlike a category, so the category filter is only
    // cleared here.
    finish({QStringLiteral("marca"), code});
}

void SearchPanel::toggleBrands()
{
    // The kind is changed first because the mode is derived from it. The selection is a code from
    // the list being left and would mean nothing in the other one.
    app().searchKind = m_mode == PanelMode::Brands ? QStringLiteral("producte") : QStringLiteral("marcas");
    m_mode = SearchPanelEntries::mode(app());
    m_selection.clear();
    loadEntries();
    // A full redraw and not just fillTable(): the toggle's label, and the table's handlers if the
    // layout changes, are set in draw().
    redraw();
}

void SearchPanel::scrollToSelection()
{
    if (!m_table || m_selection.isEmpty())
        return;
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        if (m_entries.at(index).code == m_selection) {
            // The grid scrolls by row, not by entry: with 3 columns, entry 7 is in row 7 / 3 = 2.
            m_table->scrollToIndex(SearchPanelEntries::isTileGrid(m_mode) ? int(index / tileColumns) : int(index));
            return;
        }
    }
}

void SearchPanel::scannedCode(const QString &code)
{
    if (isClosing())
        return;
    // The code is recorded as scanned, before the lookup, so a scan without a match is recorded
    // too.
    recordUsage(QStringLiteral("SCH"), code);
    const QString article = CategoryReaders::articleCodeForBarcode(app(), m_context.app.data(), code);
    // The search runs with the article's code, not the barcode. Without a match the panel stays
    // open for another try.
    if (article.isEmpty()) {
        callbacks().ask({QStringLiteral("Captura de código"),
                         QStringLiteral("No se encontraron coincidencias"),
                         {QStringLiteral("OK")}});
        return;
    }
    app().categoryFilter.clear();
    finish({QStringLiteral("buscar"), article});
}

void SearchPanel::finish(const SearchResult &result)
{
    // The first result wins: once the panel is closing, a late tap or a delayed search can no
    // longer replace it.
    if (isClosing())
        return;
    m_result = result;
    close(SceneEffect::SlideLeft, slideMs);
}

void SearchPanel::dismiss()
{
    if (isClosing())
        return;
    // Emptied so that the report made while hiding tells the receiver that nothing was chosen.
    m_result.reset();
    m_field.dropKeyboard();
    close(SceneEffect::SlideLeft, slideMs);
}

void SearchPanel::recordUsage(const QString &kind, const QString &code)
{
    UserStat::record(app(), m_context.app.data(), QString(), kind, code, m_context.app.startup().now());
}
