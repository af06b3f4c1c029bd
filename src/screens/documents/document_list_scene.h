#pragma once

#include "modules/scene_params/search_result.h"
#include "ui/date_wheel.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <QRectF>

#include <memory>

class TableView;
class TableRow;

// What the history and the pending receipts share: the header (title, back, search and dates
// buttons), the list, the date range with its wheel, the remove-filter bar and the mark of an
// overlay that has not answered yet (`hihaPop`). A change of screen size closes any overlay
// without a result and draws everything anew, reopening a wheel that was open.
//
// A subclass says what the list holds (rowCount, renderRow, rowTouched), what its filters
// are, and what the options box and the search overlay's answers do.
class DocumentListScene
    : public ScreenScene
    , public SelectionReceiver
    , public SearchReceiver
{
public:
    static constexpr int rowHeight = 50;
    static constexpr int popupFadeMs = 200;
    static constexpr int searchSlideMs = 500;
    static constexpr int backSlideMs = 150;

    explicit DocumentListScene(const ScreenContext &context);

    void popupSelect(const std::optional<PopupResult> &result) final;

    // What is drawn, for the screen tests.
    TableView *table() const { return m_table; }
    QRectF backButtonRect() const { return m_backButton; }
    QRectF searchButtonRect() const { return m_searchButton; }
    QRectF datesButtonRect() const { return m_datesButton; }
    QRectF removeFilterRect() const { return m_removeFilter; }
    DateWheel *dateWheel() const { return m_wheel.get(); }
    bool isRemoveFilterShown() const { return m_barShown; }

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

    virtual QString title() const = 0;
    virtual bool offersSearch() const { return true; }
    virtual QString searchKind() const = 0;
    virtual int rowCount() const = 0;
    virtual void renderRow(TableRow &row) = 0;
    virtual void rowTouched(int index) = 0;
    // The options box answered with a kind other than "dates".
    virtual void optionChosen(const PopupResult &result) = 0;
    // Both dates and the search text are cleared here; a subclass clears its own filters too.
    virtual void clearFilters();
    // The filtered list is read again before every drawing of the rows.
    virtual void refilter() = 0;
    virtual void goBack() = 0;

    // Rebuilds the list (refilter and rows), keeping the rest as drawn.
    void rebuildList();
    void setRemoveFilterShown(bool shown);
    // The remove-filter bar's press: busy, 100 ms later every filter goes, 200 ms later not busy.
    void removeFilters();
    void openRowOptions(const QString &kind, int index);
    // The search overlay's "delete" and "buscar", as both scenes take them.
    bool takeCommonSearch(const SearchResult &result);

    QString m_from;
    QString m_to;
    QString m_searchText;
    bool m_awaitingAnswer = false; // hihaPop
    int m_chosenRow = -1;

private:
    void draw();
    void drawHeader(const QRectF &safe);
    void drawTable(const QRectF &area);
    void drawRemoveFilterBar(const QRectF &safe);
    void pressOpener(const std::function<void()> &open);
    void openSearch();
    void openDates();
    void openWheel(int which);
    void closeWheel();
    void wheelAccepted(const DateWheel::Picked &picked);
    void endFilterRemoval();

    // Where the remove-filter bar's delayed steps are: waiting to clear, or to end the busy mark.
    enum class Removal { None, Clearing, Settling };
    Removal m_removal = Removal::None;
    TableView *m_table = nullptr;
    std::unique_ptr<DateWheel> m_wheel;
    int m_wheelEdits = 0; // 1 the from date, 2 the to date
    bool m_barShown = false;
    QRectF m_backButton;
    QRectF m_searchButton;
    QRectF m_datesButton;
    QRectF m_removeFilter;
};
