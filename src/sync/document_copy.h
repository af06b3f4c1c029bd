#pragma once

#include "sales/sales_context.h"

#include <QString>

#include <functional>

// CopiarDocumento: replaces the cart by the lines of an earlier order or document, each priced
// anew for the signed-in customer as of today (through the line insertion). The current cart
// is discarded without asking; the caller asks first when needed.
namespace DocumentCopy {

struct Source
{
    QString number;        // num_pedido
    QString series;        // serie_pedido
    QString type;          // tipo, for a back-office document
    bool ownOrder = false; // one of the app's sent orders (linventa), else a document (lindocs)
};

// `fetchThumbnail` is asked, for each copied line's article whose thumbnail is missing from
// the temporary directory, to start fetching it (its outcome is not awaited); unset, nothing
// is fetched. Lines whose article no longer exists are left out; the order totals are
// recalculated in every case.
void copyIntoCart(SalesContext &context, const Source &source,
                  const std::function<void(const QString &articleCode)> &fetchThumbnail = {});

} // namespace DocumentCopy
