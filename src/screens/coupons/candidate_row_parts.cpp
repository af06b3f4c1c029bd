/*
 * Holds the text, price and stock rules for a candidate's row. They are independent functions
 * without shared state: the edition settings, the user and the article decide the outcome on each
 * call.
 */
#include "screens/coupons/candidate_row_parts.h"

#include "app/app_state.h"
#include "engine/display/group_object.h"
#include "sales/sales_database.h"

namespace CandidateRowParts {

QString plain(double value)
{
    // Twelve significant digits in general notation: 3.0 gives "3" and 2.50 gives "2.5", but 1e12
    // and above turn to exponent form.
    return QString::number(value, 'g', 12);
}

TextObject *addText(GroupObject &row, const QString &text, const TextObject::Style &style, QPointF at, double anchorX)
{
    auto *label = new TextObject(&row, text, style);
    label->setAnchor(anchorX, 0.5);
    label->setPos(at);
    return label;
}

bool pricesShown(const AppState &app, const Article &article)
{
    const EditionSettings &settings = app.settings;
    // A discount of zero or less counts as none. Both hiding settings win over showPreus and over
    // a signed-in user.
    return !settings.ocultarPrecioLinea && !(settings.ocultarPrecioSiArticleSinDto && !(article.dto > 0))
        && (settings.showPreus || !app.user.isEmpty());
}

std::optional<ProductStatus> stock(const AppState &app, const Article &article, Variants variants)
{
    const EditionSettings &settings = app.settings;
    if (settings.tipoStock.isEmpty() || settings.tipoStock == QLatin1String("NOMOSTRAR"))
        return std::nullopt;
    // AUTO keeps the quantity back only for an article that has a solomultiplo value, OBLIGATORIO
    // for every article. With 10 in stock and a default quantity of 4, 6 count as available; the
    // result can fall below zero.
    const bool keepsDefaultBack =
        (settings.tipoSolomultiplo == QLatin1String("AUTO") && article.solomultiplo.has_value())
        || settings.tipoSolomultiplo == QLatin1String("OBLIGATORIO");
    const double available = article.existencias - (keepsDefaultBack ? article.cant_defecto : 0);
    const bool withVariants = variants == Variants::OfArticle;
    return stockStatus(app, available, article.BajoPedido.value_or(false),
                       withVariants ? article.variante1.text() : QString(),
                       withVariants ? article.variante2.text() : QString());
}

double priceBeforeDiscount(SalesContext &context, const QString &article)
{
    // The article code is handed over apart from the condition, for its placeholder.
    return SalesDatabase::lookupNumber(context, QStringLiteral("CampoLibre10"), QStringLiteral("articles"),
                                       QStringLiteral("codic_article = ?"), {article});
}

} // namespace CandidateRowParts
