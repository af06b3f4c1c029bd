#pragma once

#include "engine/display/text_object.h"
#include "screens/catalogue/product_sheet_state.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class Application;
class Engine;
class GroupObject;
class IconButton;
class ImageObject;
class TableRow;
struct AppState;
struct DataState;

// The product sheet's own rows: the picture (with the promotion badge, the discount marker
// and its panel, and the in-cart mark), the description with the reference, prices, stock and
// the buttons, the recommended price and the features text. What the buttons do is the sheet's
// actions'; these rows only draw them and hand their presses on.
class ProductSheetSections
{
public:
    struct Hooks
    {
        std::function<bool()> addShown;  // whether the article may be sold from the sheet
        std::function<bool()> favourite; // whether it is a favourite, as its button is drawn
        std::function<void()> addToCart;
        std::function<void()> toggleFavourite;
        std::function<void()> openPriceTiers;
        std::function<void()> askStockUpdate;
        std::function<void()> openPromotions;
    };

    ProductSheetSections(Application &app, const ProductSheetState &state, Hooks hooks);
    ProductSheetSections(const ProductSheetSections &) = delete;
    ProductSheetSections &operator=(const ProductSheetSections &) = delete;

    // Draws the row of `id`; false for a row these sections do not draw.
    bool drawRow(const QString &id, TableRow &row);
    // The features row's height as drawn in a row `rowWidth` wide (0 without a features text).
    double featuresHeight(double rowWidth) const;

    // The badge goes as the sheet hides; everything goes when it is drawn anew.
    void dropBadge();
    void dropped();

    // What is drawn, for the tests: the picture file the viewer would open, the open panel.
    QString picturePath() const { return m_picturePath; }
    GroupObject *discountPanel() const { return m_discountPanel; }

private:
    AppState &app() const;
    DataState &data() const;
    Engine &engine() const;

    QString pictureFile() const;
    void drawPictureRow(TableRow &row);
    void drawDiscountMarker(TableRow &row, const QRectF &picture);
    void toggleDiscountPanel(TableRow &row, const QPointF &at);
    void drawPromotionBadge(TableRow &row, const QRectF &picture);
    void drawCodeRow(TableRow &row);
    void drawPrices(TableRow &row, const QString &priceText);
    TextObject::Style priceStyle(const QString &priceText, double rowWidth) const;
    void drawStockLabel(TableRow &row);
    void drawActionButtons(TableRow &row);
    void drawRecommendedPriceRow(TableRow &row);
    TextObject::Style featuresStyle() const;
    void drawFeaturesRow(TableRow &row);

    Application &m_app;
    const ProductSheetState &m_state;
    Hooks m_hooks;
    QString m_picturePath;
    QPointer<GroupObject> m_discountPanel;
    QPointer<IconButton> m_promotionBadge;
};
