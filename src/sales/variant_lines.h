#pragma once

#include "sales/sales_context.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The cart lines of an article's variants, as the sale popup's size list writes them.
namespace VariantLines {

// The variant's cart line: the first of cartLines (0-based) of the article with these variant
// codes ("" for a dimension without values) that is neither a promotion line nor a coupon gift.
std::optional<qsizetype> variantLineIndex(const DataState &data, const QString &article, const QString &variant1,
                                          const QString &variant2);

struct VariantLineRequest
{
    QString article;
    QString variant1;
    QString variant2;
    QString description1; // DESCRIPCION2 of the values, for a new line
    QString description2;
    QString unit;
};

// Sets the variant's quantity in the cart: a new line when it has none (nothing for 0), the
// line removed at 0 (totals at once), else its quantity set and the line priced again. The line
// is looked up as it stands now, never by a place kept from before. Returns the line's index
// afterwards, or none when there is no line (also after an insert the engine refused).
std::optional<qsizetype> writeVariantQuantity(SalesContext &context, const VariantLineRequest &request,
                                              double quantity);

} // namespace VariantLines
