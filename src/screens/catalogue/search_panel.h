#pragma once

#include "engine/display/shape_objects.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/scene_params/search_result.h"
#include "screens/catalogue/search_field.h"
#include "screens/catalogue/search_panel_entries.h"
#include "ui/kit_overlay.h"

#include <QPointer>
#include <QRectF>

#include <optional>

struct ScreenContext;
#include "engine/widgets/table_view.h"

// The search and filter panel `searchmenu`: a panel slid in from the left with a search field
// in its header and, below it, the categories (a list with the chosen one's children, or a
// grid of tiles), the brands, or the document kinds. Its choice goes to the opener's
// resumeSearch() twice, as it begins to hide and once hidden, the same both times; closed
// without a choice (the backdrop, the bare header, the back key) it gives none.
class SearchPanel : public KitOverlay
{
public:
    static constexpr int slideMs = 500;
    static constexpr int scrollDelayMs = 150;
    static constexpr int tileColumns = 3;
    static constexpr double tileRowHeight = 50;

    explicit SearchPanel(const ScreenContext &context);

    // What is drawn, for the screen tests.
    PanelMode mode() const { return m_mode; }
    const QList<PanelEntry> &entries() const { return m_entries; }
    QString selection() const { return m_selection; }
    TableView *table() const { return m_table; }
    QRectF panelRect() const { return m_panel; }
    QRectF searchButtonRect() const { return m_searchButton; }
    QRectF toggleRect() const { return m_toggle; }
    // scannedCode: a code read by a scanner, looked up as a barcode or an article code.
    void scannedCode(const QString &code);

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void dropNativeWidgets() override;
    void show(ScenePhase phase, const SceneEvent &event) override;

private:
    void loadEntries();
    void fillTable();
    void drawHeader();
    void drawToggle();
    void drawListRow(TableRow &row);
    void drawTileRow(TableRow &row);
    void drawCategoryTile(TableRow &row, const PanelEntry &entry, const QRectF &tile);
    void listTouched(const RowTouchEvent &event);
    void tileTouched(const RowTouchEvent &event);
    void chooseListEntry(PanelEntry entry); // a copy: the entries are read anew on the way
    void chooseTile(PanelEntry entry);
    void chooseCategory(const QString &code);
    void chooseBrand(const QString &code);
    void toggleBrands();
    bool offersBrandToggle();
    void scrollToSelection();
    void finish(const SearchResult &result);
    void dismiss();
    void recordUsage(const QString &kind, const QString &code);
    int tileAt(const RowTouchEvent &event) const;

    const ScreenContext &m_context;
    SearchField m_field;
    PanelMode m_mode = PanelMode::Categories;
    QString m_selection;
    QList<PanelEntry> m_entries;
    std::optional<SearchResult> m_result;
    QPointer<TableView> m_table;
    QPointer<RectObject> m_mark; // on the tile under a finger
    QRectF m_panel;
    QRectF m_searchButton;
    QRectF m_toggle;
};
