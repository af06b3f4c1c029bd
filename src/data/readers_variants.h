#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/records_variants.h"

#include <QString>

namespace VariantReaders {

// The article's variant values. With product rows (VARIANTES_PRODUCTO of the article in its
// groups) a dimension holds the values those rows name, one per value code (its first product
// row), by ORDEN then CODIGO; without, every value of the article's group by ORDEN. An empty
// dimension gets its placeholder. An article not in `articles` gives two placeholders.
ArticleVariants readArticleVariants(const AppState &app, DataState &data, const QString &article);

} // namespace VariantReaders
