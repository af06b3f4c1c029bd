#pragma once

#include "engine/widgets/table_view.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/catalogue/product_sheet_actions.h"
#include "screens/catalogue/product_sheet_media.h"
#include "screens/catalogue/product_sheet_rows.h"
#include "screens/catalogue/product_sheet_sections.h"
#include "screens/catalogue/product_sheet_state.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <QPointer>

#include <optional>

struct ScreenContext;

// The product sheet `fichaproducto`: one article on a whole screen, under a header with the
// way back and the share menu. Its rows show the picture (with the discount marker, the
// promotion badge and the in-cart mark), the description, reference, prices and stock with
// the price-tiers, favourite and add-to-cart buttons, the recommended price, the features
// text, and the media strip of the article's pictures, videos and documents, which the sheet
// brings in step with the image server as it opens (MediaSync). It is opened with
// ProductSheetParams; the back button returns to the scene that opened it with nothing, a sale
// from the sheet with ProductSheetReturn. Every opening starts afresh: the sheet is removed as
// it leaves.
//
// It is made of its rows (ProductSheetSections), what its buttons do (ProductSheetActions) and
// its media (ProductSheetMedia), which share the article's state; this class keeps the
// lifecycle, the table, the ways out and the overlays' answers.
class ProductSheetScene
    : public ScreenScene
    , public SaleReceiver
    , public SelectionReceiver
    , public SignInReceiver
{
public:
    static constexpr int backSlideMs = 150;
    static constexpr int saleSlideMs = 250;
    static constexpr int overlayMs = ProductSheetActions::overlayMs;
    static constexpr int viewerZoomMs = ProductSheetMedia::viewerZoomMs;

    explicit ProductSheetScene(const ScreenContext &context);
    ~ProductSheetScene() override;

    // What the tests read.
    const ProductSheetState &state() const { return m_state; }
    TableView *table() const { return m_table; }
    QList<ProductSheetRows::Row> rows() const { return m_rows; }
    QString opener() const { return m_opener; }
    bool isOverlayOpen() const { return m_actions.isOverlayOpen(); }
    bool isFavourite() const { return m_actions.isFavourite(); }
    QString picturePath() const { return m_sections.picturePath(); }
    GroupObject *discountPanel() const { return m_sections.discountPanel(); }
    MediaStrip *mediaStrip() const { return m_media.strip(); }
    MediaPreview *mediaPreview() const { return m_media.preview(); }

    void takeSaleResult(const std::optional<SaleResult> &result) override;
    void popupSelect(const std::optional<PopupResult> &result) override;
    void validateUser(const QVariantMap &result) override;

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

private:
    AppState &app() const;
    DataState &data() const;

    void drawSheet();
    void drawHeader();
    void drawTable();
    void drawRow(TableRow &row);
    void redrawRows();
    void rowTouched(const RowTouchEvent &event);
    QString openerOrHome() const;
    void goBack();
    void leaveAfterSale();

    SceneBusyIndicator m_busy;
    ProductSheetState m_state;
    ProductSheetActions m_actions;
    ProductSheetSections m_sections;
    ProductSheetMedia m_media;
    QList<ProductSheetRows::Row> m_rows;
    QString m_opener;
    QPointer<TableView> m_table;
};
