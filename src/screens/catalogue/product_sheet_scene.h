#pragma once

#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/catalogue/media_strip.h"
#include "screens/catalogue/product_sheet_rows.h"
#include "screens/catalogue/product_sheet_state.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>

struct ScreenContext;
class ImageObject;
class MediaPreview;
class MediaStrip;

// The product sheet `fichaproducto`: one article on a whole screen, under a header with the
// way back and the share menu. Its rows show the picture (with the discount marker, the
// promotion badge and the in-cart mark), the description, reference, prices and stock with
// the price-tiers, favourite and add-to-cart buttons, the recommended price, the features
// text, and the media strip of the article's pictures, videos and documents, which the sheet
// brings in step with the image server as it opens (MediaSync). It is opened with ProductSheetParams; the back button
// returns to the scene that opened it with nothing, a sale from the sheet with
// ProductSheetReturn. Every opening starts afresh: the sheet is removed as it leaves.
class ProductSheetScene
    : public ScreenScene
    , public SaleReceiver
    , public SelectionReceiver
    , public SignInReceiver
{
public:
    static constexpr int backSlideMs = 150;
    static constexpr int saleSlideMs = 250;
    static constexpr int overlayMs = 200;
    static constexpr int signInZoomMs = 250;

    explicit ProductSheetScene(const ScreenContext &context);
    ~ProductSheetScene() override;

    // What the tests read.
    const ProductSheetState &state() const { return m_state; }
    TableView *table() const { return m_table; }
    QList<ProductSheetRows::Row> rows() const { return m_rows; }
    QString opener() const { return m_opener; }
    bool isOverlayOpen() const { return m_overlayOpen; }
    bool isFavourite() const { return m_favourite; }
    QString picturePath() const { return m_picturePath; }
    GroupObject *discountPanel() const { return m_discountPanel; }
    MediaStrip *mediaStrip() const { return m_mediaStrip; }
    MediaPreview *mediaPreview() const { return m_preview.get(); }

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

    // Building (product_sheet_scene.cpp).
    void drawSheet();
    void drawHeader();
    void drawTable();
    void redrawRows();
    void rowTouched(const RowTouchEvent &event);
    QString openerOrHome() const;
    void goBack();
    void leaveAfterSale();

    // Rows (product_sheet_drawing.cpp).
    void drawRow(TableRow &row);
    QString pictureFile() const;
    void drawPictureRow(TableRow &row);
    void drawDiscountMarker(TableRow &row, const QRectF &picture);
    void toggleDiscountPanel(TableRow &row, const QPointF &at);
    void drawPromotionBadge(TableRow &row, const QRectF &picture);
    void drawCodeRow(TableRow &row);
    void drawPrices(TableRow &row);
    void drawStockLabel(TableRow &row);
    void drawActionButtons(TableRow &row);
    void drawRecommendedPriceRow(TableRow &row);
    TextObject::Style featuresStyle() const;
    double featuresHeight(double rowWidth) const;
    void drawFeaturesRow(TableRow &row);

    // Media (product_sheet_media.cpp).
    QString mediaFolder() const;
    void startMediaSync();
    void mediaSynced(bool listRead);
    void drawMediaRow(TableRow &row);
    void openMedia(const MediaStrip::Tile &tile);
    void openPicture(const QString &file);
    void playVideo(const QString &file);
    void videoFailed(const QString &path);
    void openDocument(const QString &file);
    void openWithSystem(const QString &path, const QString &messageKey);
    void closePreview();

    // Actions (product_sheet_actions.cpp).
    bool overlayTouchSwallowed();
    bool signInNeeded();
    void openOptions();
    void openPriceTiers();
    void openPromotions();
    void toggleFavourite();
    void share();
    bool addButtonShown() const;
    void addToCart();
    void askStockUpdate();
    void refreshStock();
    void stockAnswered(std::optional<double> stock);
    void alert(const QString &titleKey, const QString &messageKey);

    SceneBusyIndicator m_busy;
    ProductSheetState m_state;
    QList<ProductSheetRows::Row> m_rows;
    QString m_opener;
    QString m_picturePath;
    bool m_overlayOpen = false;
    bool m_favourite = false;
    QPointer<TableView> m_table;
    QPointer<GroupObject> m_discountPanel;
    QPointer<ImageObject> m_promotionBadge;
    QPointer<MediaStrip> m_mediaStrip;
    std::unique_ptr<MediaPreview> m_preview;
    // The context of the online stock query: its request is aborted once the sheet is gone.
    std::unique_ptr<QObject> m_queries = std::make_unique<QObject>();
};
