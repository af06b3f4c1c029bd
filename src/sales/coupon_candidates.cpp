/*
 * Lists the articles a coupon step offers by matching the coupon's detail rows against the
 * articles loaded in the context. An objective row can bring in many articles, by code, family or
 * supplier, while a gift row names one. Both routes build their entries in candidateFor, which
 * adds what the working rows already hold for the article, so a search reflects the selection at
 * the time of the call.
 */
#include "sales/coupon_candidates.h"

#include "app/value_conversions.h"
#include "sales/coupon_working_rows.h"
#include "sales/sales_database.h"

#include <algorithm>
#include <cmath>

namespace CouponCandidates {

namespace {

// An unrecognised Tipo matches no article.
bool matches(const CouponDetail &detail, const Article &article)
{
    if (detail.Tipo == QLatin1String("OP"))
        return article.codic_article == detail.Codigo;
    if (detail.Tipo == QLatin1String("OF"))
        return article.familia == detail.Codigo;
    if (detail.Tipo == QLatin1String("OPR"))
        return article.cod_proveidor == detail.Codigo;
    return false;
}

CouponCandidate candidateFor(SalesContext &context, const Coupon &coupon, const Article &article, Step step)
{
    const QString &kind = step == Step::Objective ? CouponWorkingRows::objectiveKind : CouponWorkingRows::giftKind;
    CouponCandidate candidate;
    candidate.article = article;
    const double price = Values::numberOrZero(article.CampoLibre1.text());
    // The price comes from a text field, so a value that is not finite becomes 0, which makes
    // shownPrice move on to its other sources.
    candidate.preu = std::isfinite(price) ? price : 0;
    candidate.CANTIDAD = target(coupon, step);
    candidate.seleccionado = CouponWorkingRows::hasArticleRow(context, coupon.Codigo, kind, article.codic_article);
    // Gift entries keep the default selected quantity; only their selected flag is read.
    if (step == Step::Objective)
        candidate.CantidadSeleccionada = CouponWorkingRows::total(context, coupon.Codigo, kind, article.codic_article);
    return candidate;
}

} // namespace

QList<CouponCandidate> search(SalesContext &context, const Coupon &coupon, Step step)
{
    QList<CouponCandidate> candidates;
    const QList<Article> &articles = context.data.articles;
    if (step == Step::Objective) {
        for (const CouponDetail &detail : coupon.Objetivo) {
            for (const Article &article : articles) {
                // An article that fits two detail rows, say by its code and by its family, is
                // listed once for each.
                if (matches(detail, article))
                    candidates.append(candidateFor(context, coupon, article, step));
            }
        }
        // The stable sort keeps detail and article order among equal quantities: 0, 3, 0, 5
        // becomes 5, 3, 0, 0 with the two zeros in their earlier order.
        std::stable_sort(candidates.begin(), candidates.end(), [](const CouponCandidate &a, const CouponCandidate &b) {
            return a.CantidadSeleccionada > b.CantidadSeleccionada;
        });
        return candidates;
    }
    for (const CouponDetail &detail : coupon.Regalo) {
        if (detail.Tipo != QLatin1String("RP"))
            continue;
        const auto found = std::find_if(articles.begin(), articles.end(), [&detail](const Article &article) {
            return article.codic_article == detail.Codigo;
        });
        // A gift whose article is not in the loaded list is left out.
        if (found != articles.end())
            candidates.append(candidateFor(context, coupon, *found, step));
    }
    return candidates;
}

double target(const Coupon &coupon, Step step)
{
    const double value = step == Step::Objective ? coupon.ValorObjetivo : coupon.ValorRegalo;
    // Negative, infinite and NaN values all give 0.
    return std::isfinite(value) && value > 0 ? value : 0;
}

double shownPrice(SalesContext &context, const CouponCandidate &candidate)
{
    if (candidate.preu > 0)
        return candidate.preu;
    if (candidate.article.tarifa1 != 0)
        return candidate.article.tarifa1;
    // The table is queried only when both prices held in memory fail, which spares a query for the
    // other candidates.
    return SalesDatabase::lookupNumber(context, QStringLiteral("preu"), QStringLiteral("tarixprodu"),
                                       QStringLiteral("codic_article = ?"), {candidate.article.codic_article});
}

} // namespace CouponCandidates
