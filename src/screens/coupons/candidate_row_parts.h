#pragma once

#include "data/records_catalogue.h"
#include "engine/display/text_object.h"
#include "sales/product_status.h"
#include "sales/sales_context.h"

#include <QPointF>
#include <QString>

#include <optional>

struct AppState;
class GroupObject;

// What the coupon selector and the promotions list show alike on a candidate's row.
namespace CandidateRowParts {

// A quantity or target written plainly, without trailing decimals.
QString plain(double value);

// A text anchored at its vertical middle, at `anchorX` of its width.
TextObject *addText(GroupObject &row, const QString &text, const TextObject::Style &style, QPointF at,
                    double anchorX = 0);

// Whether a row shows prices: not hidden by the edition, not hidden for an article without
// discount, and for a signed-in customer unless prices are shown to everyone.
bool pricesShown(const AppState &app, const Article &article);

// The stock text and colour, none when the edition shows no stock. With the multiples rule the
// default quantity is kept back from what is available. The promotions list words it as for
// an article without variants.
enum class Variants { OfArticle, None };
std::optional<ProductStatus> stock(const AppState &app, const Article &article, Variants variants);

// The price before the discount (the article's CampoLibre10), 0 when empty.
double priceBeforeDiscount(SalesContext &context, const QString &article);

} // namespace CandidateRowParts
