/*
 * Sends one stock query per cart line with a quantity above 0 and counts the answers down; the
 * last one hands the number of failures to the callback. Good answers go through
 * storeArticleStock, so the stock rules that read the article list see them.
 */
#include "sales/online_stock_check.h"

#include "data/bound_query.h"
#include "data/remote_query/online_queries.h"
#include "data/remote_query/query_replies.h"
#include "data/shared_connection.h"

OnlineStockCheck::OnlineStockCheck(SalesContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

bool OnlineStockCheck::start(std::function<void(int failedQueries)> finished)
{
    if (isRunning())
        return false;
    m_finished = std::move(finished);
    QStringList articles;
    for (const CartLine &line : std::as_const(m_context.data.cartLines)) {
        if (line.Cantidad > 0)
            articles.append(line.num_producto);
    }
    // The whole count is set before the first query leaves, so no early answer can bring it to 0
    // while others are still to be sent.
    m_pending = int(articles.size());
    m_failed = 0;
    if (articles.isEmpty()) {
        finish();
        return true;
    }
    for (const QString &article : std::as_const(articles)) {
        const OnlineQueryRequest request = OnlineQueries::stock(m_context.app.settings, article, m_context.app.user,
                                                                OnlineQueries::StockCheck::CartLine);
        sendOnlineQuery(m_context.app, request, this, [this, article](const OnlineQueryAnswer &answer) {
            answerFor(article, answer.isAnswered() ? QueryReplies::stockQuantity(answer.lastLine()) : std::nullopt);
        });
    }
    return true;
}

void OnlineStockCheck::answerFor(const QString &article, const std::optional<double> &stock)
{
    if (stock)
        storeArticleStock(m_context, article, *stock);
    else
        ++m_failed;
    if (--m_pending == 0)
        finish();
}

void OnlineStockCheck::finish()
{
    // The callback is taken out of the member before it runs. m_pending is 0 by then, so the
    // callback may call start() again without its new callback being cleared.
    if (auto finished = std::exchange(m_finished, {}))
        finished(m_failed);
}

void storeArticleStock(SalesContext &context, const QString &article, double stock)
{
    if (checkDbConn(context.app, context.data, QStringLiteral("finpedido:RevisarStock")))
        BoundQuery::run(context.data.dbConn,
                        QStringLiteral("UPDATE articles SET existencias = ? WHERE codic_article = ?"), {stock, article},
                        QStringLiteral("RevisarStock"));
    // Runs even when the database could not be reached.
    for (Article &entry : context.data.articles) {
        if (entry.codic_article == article) {
            entry.existencias = stock;
            break;
        }
    }
}
