#pragma once

#include "sales/sales_context.h"

#include <QString>

// CopiarDocumento: replaces the cart by the lines of an earlier order or document, each priced
// anew for the signed-in customer as of today (through the line insertion). The current cart
// is discarded without asking; the caller asks first when needed.
namespace DocumentCopy {

struct Source
{
    QString number;        // num_pedido
    QString series;        // serie_pedido; a document without one matches "" (stored as NULL or "")
    QString type;          // tipo, for a back-office document
    bool ownOrder = false; // one of the app's sent orders (linventa, disp 1), else a document (lindocs)
};

// What became of the document's lines.
struct Outcome
{
    int copied = 0;
    int missingArticles = 0; // lines left out because their article is no longer sold
    bool hadLines = true;    // false: the document has no lines, and the cart was left as it was
};

// Reads the lines of the document's own table only (an order of the app never takes the lines
// of a back-office document that happens to share its number), in line order. The thumbnail
// of each copied line's article that has none yet starts to be fetched from the edition
// (ThumbnailFetch; its outcome is not awaited). Lines with a negative quantity are skipped
// without counting; the order totals are recalculated. A document without any line leaves the
// cart untouched, so nothing is lost.
Outcome copyIntoCart(SalesContext &context, const Source &source);

} // namespace DocumentCopy
