/*
 * Works out which rows the cart shows, as plain data, without drawing or changing a line. planCart
 * goes through the lines in order, puts a header ahead of the first line that opens a promotion or
 * coupon group, and settles tint, availability and height; planDocument gives one simple row per
 * line. Rows refer to lines by index, so a plan holds only while the list keeps its order.
 */
#include "screens/cart/cart_line_list.h"

#include "app/value_conversions.h"
#include "screens/cart/cart_display_rules.h"

#include <QHash>
#include <QSet>

namespace {

const QStringList couponHeaderRoles{QStringLiteral("O"),    QStringLiteral("RDP"),     QStringLiteral("RDF"),
                                    QStringLiteral("RDPR"), QStringLiteral("RDT_TPC"), QStringLiteral("RDT_IMP")};
// Not the same set as the header roles: O opens a header without being a gift, R is a gift without
// opening one, and the two RDT roles only open headers.
const QStringList couponGiftRoles{QStringLiteral("R"), QStringLiteral("RDP"), QStringLiteral("RDF"),
                                  QStringLiteral("RDPR")};

bool isGift(const CartLine &line)
{
    return (line.es_promocion && line.linea_promocion == QLatin1String("R"))
        || (line.es_cupon && couponGiftRoles.contains(line.linea_cupon));
}

// The separators keep 2 from matching inside ";12;3;". The list must therefore begin and end with
// a semicolon too: "12;3" matches neither entry.
bool inCategory(const QString &categories, const QString &category)
{
    return categories.contains(QLatin1Char(';') + category + QLatin1Char(';'));
}

} // namespace

namespace CartLineList {

bool takesObservations(const AppState &app, const Article &article)
{
    const QString &category = app.settings.observLinCategoria;
    return app.settings.observacionesLinea && (category.isEmpty() || inCategory(article.idcategoria, category));
}

// An empty category setting admits every line, even one whose article is unknown; with a category
// set, an unknown article hides the observation.
bool showsObservation(const AppState &app, const CartLine &line, const Article *article)
{
    if (!app.settings.observacionesLinea || line.observacions.isEmpty())
        return false;
    const QString &category = app.settings.observLinCategoria;
    return category.isEmpty() || (article && inCategory(article->idcategoria, category));
}

// Lists each missing code once, in line order. Lines with the plain gift role R are not looked at.
QStringList vanishedCoupons(const DataState &data)
{
    QSet<QString> known;
    for (const CouponPtr &coupon : data.coupons) {
        if (coupon)
            known.insert(coupon->Codigo);
    }
    QStringList gone;
    for (const CartLine &line : data.cartLines) {
        if (couponHeaderRoles.contains(line.linea_cupon) && !line.codigo_cupon.isEmpty()
            && !known.contains(line.codigo_cupon) && !gone.contains(line.codigo_cupon))
            gone.append(line.codigo_cupon);
    }
    return gone;
}

Plan planCart(const AppState &app, const DataState &data)
{
    // The pointers lead into data.articles and serve this call only. If a code occurs twice, the
    // later article wins.
    QHash<QString, const Article *> articles;
    articles.reserve(data.articles.size());
    for (const Article &article : data.articles)
        articles.insert(article.codic_article, &article);

    Plan plan;
    QSet<QPair<QString, qint64>> seenPromotions;
    QSet<QString> seenCoupons;
    for (int index = 0; index < data.cartLines.size(); ++index) {
        const CartLine &line = data.cartLines.at(index);
        if (line.num_producto.isEmpty())
            continue;
        const Article *article = articles.value(line.num_producto, nullptr);
        RowPlan row;
        row.lineIndex = index;
        row.tint = isGift(line) ? CartDisplayRules::giftTint() : CartDisplayRules::whiteTint();
        // An unknown article counts as stock 0, so any positive quantity is marked. This tint
        // replaces the gift tint, and the count takes in lines, not headers.
        if (app.stockChecked && (article ? article->existencias : 0) < line.Cantidad) {
            row.tint = CartDisplayRules::outOfStockTint();
            row.available = false;
            ++plan.outOfStockCount;
        }
        const qint64 promotionLine = qint64(Values::numberOrZero(line.codigo_linpromocion));
        const QPair<QString, qint64> promotion{line.codigo_promocion, promotionLine};
        // The key is the pair, so one promotion under line numbers 1 and 2 gets two headers. The
        // header precedes its line and shares its tint and availability.
        if (line.linea_promocion == QLatin1String("O") && !seenPromotions.contains(promotion)
            && !line.codigo_promocion.isEmpty() && promotionLine != 0) {
            seenPromotions.insert(promotion);
            RowPlan header{RowKind::PromotionHeader, headerHeight,  row.tint, index, row.available,
                           line.codigo_promocion,    promotionLine, {}};
            plan.rows.append(header);
        } else if (couponHeaderRoles.contains(line.linea_cupon) && !seenCoupons.contains(line.codigo_cupon)
                   && !line.codigo_cupon.isEmpty()) {
            seenCoupons.insert(line.codigo_cupon);
            RowPlan header{RowKind::CouponHeader, headerHeight, row.tint, index,
                           row.available,         {},           0,        line.codigo_cupon};
            plan.rows.append(header);
        } else if (line.linea_promocion == QLatin1String("R") || line.linea_cupon == QLatin1String("R")) {
            row.height = giftHeight;
        }
        // Comes last on purpose: a gift with a visible observation takes the observation height,
        // not the gift height.
        if (showsObservation(app, line, article))
            row.height = observationHeight;
        plan.rows.append(row);
    }
    return plan;
}

Plan planDocument(const QList<RowRecord> &lines, bool couponsShow)
{
    Plan plan;
    for (int index = 0; index < lines.size(); ++index) {
        RowPlan row;
        row.lineIndex = index;
        // An amount of 0 marks a gift here, and only while coupons show; roles and stock play no
        // part.
        const bool gift = couponsShow && lines.at(index).number(QStringLiteral("Importe")) == 0;
        row.tint = gift ? CartDisplayRules::giftTint() : CartDisplayRules::whiteTint();
        plan.rows.append(row);
    }
    return plan;
}

} // namespace CartLineList
