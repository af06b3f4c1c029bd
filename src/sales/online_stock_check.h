#pragma once

#include "sales/sales_context.h"

#include <QObject>

#include <functional>
#include <optional>

// RevisarStock: asks the online query server for the stock of every cart line above 0 (an
// article on two lines is asked twice), all at once, and stores each answer as the article's
// stock in `articles` and in the article list. A failed query, an empty reply or one that
// holds no number leaves that stock as it was and counts as failed. `finished` runs once, with
// the number of failed queries, when the last answer is
// in; the answers always come from the event loop, so only a cart with nothing to ask
// finishes inside start().
class OnlineStockCheck : public QObject
{
    Q_OBJECT

public:
    OnlineStockCheck(SalesContext &context, QObject *parent = nullptr);

    // False, sending nothing, while a check is already running.
    bool start(std::function<void(int failedQueries)> finished);
    bool isRunning() const { return m_pending > 0; }

private:
    void answerFor(const QString &article, const std::optional<double> &stock);
    void finish();

    SalesContext &m_context;
    int m_pending = 0;
    int m_failed = 0;
    std::function<void(int)> m_finished;
};

// Writes one article's stock into `articles` (existencias) and into the article list.
void storeArticleStock(SalesContext &context, const QString &article, double stock);
