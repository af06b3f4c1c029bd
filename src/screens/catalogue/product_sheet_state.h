#pragma once

#include "data/product_sheet_reads.h"
#include "data/row_record.h"
#include "modules/scene_params/product_sheet_params.h"

#include <QList>
#include <QString>

#include <optional>

class Application;

// What the product sheet knows of its article, read as it opens (getArticleById and the
// article's units and price tiers); the stock follows the online refresh.
struct ProductSheetState
{
    QString code;
    QString description;
    int cartLine = -1;  // 1-based place in cartLines a sale updates; -1 for a new line
    QString folderName; // the file-safe code: the article's media folder under "Images/"
    std::optional<RowRecord> row;
    QString extendedDescription; // "<br>" turned into line ends
    QString saleUnit;
    QString dispatchUnit;
    double price = 0;
    double stock = 0;
    QString discount; // the article's `dto` as text, "" when none
    bool onDemand = false;
    QString variant1;
    QString variant2;
    bool agreedPrice = false;
    std::optional<QString> unitDescription;
    QList<ProductSheetReads::PriceTier> tiers;
    double recommendedPrice = 0;
    bool addAllowed = true;
    bool hideBadge = false;

    double discountNumber() const { return discount.toDouble(); }
};

namespace ProductSheetLoading {

ProductSheetState load(Application &app, const ProductSheetParams &params);

// The units' and tiers' part of load(), read again when the sheet is built anew.
void readUnitsAndTiers(Application &app, ProductSheetState &state);

} // namespace ProductSheetLoading
