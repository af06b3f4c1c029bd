/*
 * The cart is searched from the front by article code, so a repeated article has its first line
 * raised and repriced, and insertLine is reached only when the whole cart holds no match.
 */
#include "sales/cart_shortcuts.h"

#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"

namespace CartShortcuts {

void addOneUnit(SalesContext &context, qsizetype index)
{
    if (index < 0 || index >= context.data.articles.size())
        return;
    const Article &article = context.data.articles.at(index);
    for (CartLine &line : context.data.cartLines) {
        if (line.num_producto == article.codic_article) {
            line.Cantidad += 1;
            recalculateLine(context, line, Repricing::LookUpAgain);
            return;
        }
    }
    LineRequest request;
    request.num_producto = article.codic_article;
    request.Cantidad = 1;
    insertLine(context, request);
}

} // namespace CartShortcuts
