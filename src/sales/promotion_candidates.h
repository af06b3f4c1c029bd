#pragma once

#include "data/records_catalogue.h"
#include "sales/sales_context.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One promotion line (LINPROMOCIONES rows of one CODIGO and CODIGO_LINEA).
struct PromotionLineKey
{
    QString code;
    qint64 line = 0;

    friend bool operator==(const PromotionLineKey &, const PromotionLineKey &) = default;
};

// PromoCandidate: an article of the catalogue the promotions scene offers in a step, with the
// promotion row that names it. The catalogue list itself is never changed.
struct PromoCandidate
{
    Article article;
    bool fijo = false;       // always part of the line; its quantity is set, not chosen
    double preuLinPromo = 0; // the promotion price, 0 for none
    double CANTIDAD = 0;     // what the promotion row asks for
    bool seleccionado = false;
};

namespace PromotionCandidates {

// Products: rows "O", the customer meets the line's rule. Gifts: rows "R", chosen afterwards.
enum class Step { Products, Gifts };
QString lineType(Step step);

struct Search
{
    QList<PromoCandidate> candidates; // fixed ones first
    int freeRows = 0;                 // free rows of the step, in the catalogue or not
};

// SearchValors: the products step offers the line's single-article "O" rows (asking for
// CANTIDAD + CANTIDAD_REGALO) and every member of its "O" groups (asking for the group's
// CANTIDAD, free); the gifts step only its single-article "R" rows. Articles are taken in the
// catalogue's order; one both fixed and free gives two candidates; rows naming an article out
// of the catalogue give none. A candidate is selected when the cart holds a line of that
// article with the step's line type.
Search search(SalesContext &context, const PromotionLineKey &key, Step step);

// Whether the line gives anything in its gifts step. A line of prices alone has none: it is
// complete once its products step is met.
bool hasGiftRows(SalesContext &context, const PromotionLineKey &key);

// The line's rule (MULTIPLO of its first "O" row): 0 simple, 1 multiple, 2 only multiple;
// 0 when the line has no "O" row.
int multipleKind(SalesContext &context, const PromotionLineKey &key);

// The line's title (desc_ampliada of its first row), "" when none.
QString title(SalesContext &context, const PromotionLineKey &key);

// The unit price a candidate's row shows: the promotion price; else the tariff when the
// article is sold in its base unit; else its price list row in the row's unit; else any of
// its price list rows; else 0.
double shownPrice(SalesContext &context, const PromoCandidate &candidate);

} // namespace PromotionCandidates
