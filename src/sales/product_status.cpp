/*
 * Decides what an article's stock and agreed price let it show and whether it may be sold, and
 * whether a promotion line is in force. Each status starts as available and saleable with no text,
 * and the rules then take that away. The combined status asks the agreed-price rule first and the
 * stock rule only if the article may still be sold, so the later result replaces the earlier text
 * and colour. The article check reduces that combined status to its saleable flag. The status
 * rules read settings and arguments alone, while the filter and promotion checks may query the
 * database.
 */
#include "sales/product_status.h"

#include "app/date_text.h"
#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "lang/lang.h"
#include "sales/sales_database.h"

#include <QSqlQuery>

namespace {

constexpr Colour kAvailable = Colour::fromRgb255(0, 205, 0);
constexpr Colour kOutOfStock = Colour::fromRgb255(205, 0, 0);
constexpr Colour kAgreedPriceRequired{29 / 255.0, 157 / 255.0, 1};

bool showsStock(const QString &tipoStock)
{
    return !(tipoStock.isEmpty() || tipoStock == QLatin1String("NOMOSTRAR"));
}

} // namespace

ProductStatus stockStatus(const AppState &app, double stock, bool onDemand, const QString &variant1,
                          const QString &variant2)
{
    const CatalogueSettings &settings = app.settings;
    // Variants count as available even with stock 0, because this flag is tested before on demand
    // and out of stock.
    const bool withVariants = settings.conVariantes && (!variant1.isEmpty() || !variant2.isEmpty());
    ProductStatus status;
    if (stock > 0 || withVariants) {
        status.text = settings.tipoStock == QLatin1String("NUMERICO")
            ? Lang::format(QStringLiteral("stock_available_numeric"), {Values::valueText(stock)})
            : Lang::text(QStringLiteral("stock_available_uppercase"));
        status.colour = kAvailable;
    } else if (onDemand) {
        status.text = Lang::text(QStringLiteral("stock_on_demand_uppercase"));
        status.colour = app.settings.colorBajoPedido;
    } else {
        status.text = Lang::text(QStringLiteral("stock_unavailable_uppercase"));
        status.colour = kOutOfStock;
        status.available = false;
    }
    // The text is cleared last, so colour and availability stay right when stock words are hidden;
    // blocking sales without stock depends on that availability.
    if (!showsStock(settings.tipoStock))
        status.text.clear();
    return status;
}

ProductStatus agreedPriceStatus(const AppState &app, bool agreedPrice)
{
    ProductStatus status;
    if (app.settings.ventaSiConcertado && !agreedPrice) {
        status.text = Lang::upper(Lang::text(QStringLiteral("product_status_requery_consultation")));
        status.colour = kAgreedPriceRequired;
        status.saleable = false;
    }
    return status;
}

ProductStatus productStatus(const AppState &app, double stock, bool onDemand, const QString &variant1,
                            const QString &variant2, bool agreedPrice)
{
    ProductStatus status;
    const bool signedIn = !app.user.isEmpty();
    if (signedIn && app.settings.ventaSiConcertado) {
        const ProductStatus agreed = agreedPriceStatus(app, agreedPrice);
        status.text = agreed.text;
        status.colour = agreed.colour;
        status.saleable = agreed.saleable;
    }
    const bool blockWithoutStock = app.settings.bloquearVentaSinStock;
    // An article already refused for its missing agreed price skips this step, which would
    // otherwise overwrite the consultation text and set saleable again.
    if (status.saleable && signedIn && (blockWithoutStock || showsStock(app.settings.tipoStock))) {
        const ProductStatus stockShown = stockStatus(app, stock, onDemand, variant1, variant2);
        status.text = stockShown.text;
        status.colour = stockShown.colour;
        status.available = stockShown.available;
        // With stock 0 and not on demand, the article is unavailable: it is refused when blocking
        // is on, but still sells, shown as out of stock, when blocking is off. An on-demand
        // article counts as available and sells either way.
        status.saleable = !blockWithoutStock || stockShown.available;
    }
    return status;
}

bool isArticleSaleable(const AppState &app, const Article &article)
{
    return productStatus(app, article.existencias, article.BajoPedido.value_or(false), QString(), QString(),
                         article.Concertado.value_or(false))
        .saleable;
}

bool shouldShowStatusFilter(SalesContext &context)
{
    const AppState &app = context.app;
    if (app.user.isEmpty())
        return false;
    // The settings are tested first, so the articles table is counted only when none of them
    // already calls for the filter.
    if (app.settings.bloquearVentaSinStock || showsStock(app.settings.tipoStock) || app.settings.ventaSiConcertado)
        return true;
    if (!checkDbConn(context.app, context.data, QStringLiteral("shouldShowStatusFilter")))
        return false;
    QSqlQuery query(context.data.dbConn);
    // COUNT(*) gives a row even when nothing matches, so the value decides, not the presence of a
    // row; a failed query hides the filter.
    return BoundQuery::exec(query, QStringLiteral("SELECT COUNT(*) FROM articles WHERE BajoPedido = 1"), {},
                            QStringLiteral("shouldShowStatusFilter"))
        && query.next() && query.value(0).toLongLong() > 0;
}

bool isPromotionLineValid(SalesContext &context, const QString &promotion, const QString &line)
{
    const QVariantList key{promotion, line};
    // A line that no longer exists ends here, before its missing dates could be taken for open
    // ones.
    if (!(SalesDatabase::lookupNumber(context, QStringLiteral("COUNT(*)"), QStringLiteral("LINPROMOCIONES"),
                                      QStringLiteral("CODIGO = ? AND CODIGO_LINEA = ?"), key)
          > 0))
        return false;
    // The first row of the promotion joined with that line gives both dates.
    const QString joined = QStringLiteral("CAPPROMOCIONES c JOIN LINPROMOCIONES l ON l.CODIGO = c.CODIGO");
    const QString condition = QStringLiteral("c.CODIGO = ? AND l.CODIGO_LINEA = ? LIMIT 1");
    const QVariant from = SalesDatabase::lookup(context, QStringLiteral("c.FECHA_INICIO"), joined, condition, key);
    const QVariant to = SalesDatabase::lookup(context, QStringLiteral("c.FECHA_FINAL"), joined, condition, key);
    return DateText::isDateBetween(from, to, context.today());
}
