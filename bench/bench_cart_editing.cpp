// The two edits a user makes most in a cart (500 lines unless `--size` says): adding an article (its price, taxes
// and discount looked up, the totals and its row written) and changing a line's quantity (the
// line priced again, the totals and its row written). Each must fit well inside one frame at
// 60 frames a second; the goal is 8 ms.

#include "bench_cart_setup.h"
#include "bench_support.h"

#include "app/app_state.h"
#include "data/bound_query.h"
#include "data/data_state.h"
#include "data/shared_connection.h"
#include "engine/platform/directories.h"
#include "sales/cart_line_store.h"
#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"
#include "sales/order_totals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int rounds = 21;

QString articleCode(int index)
{
    return QStringLiteral("ART%1").arg(index, 4, 10, QLatin1Char('0'));
}

// The catalogue the cart is priced from: one article per line and one to add, two tax classes.
void fillCatalogue(SalesContext &context, int lineCount)
{
    QSqlDatabase &db = context.data.dbConn;
    db.transaction();
    for (int i = 0; i <= lineCount; ++i) {
        BoundQuery::run(db,
                        QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, codic_ivapro, "
                                       "familia, SubFamilia) VALUES (?, ?, ?, ?, 'FAM', 'SUB')"),
                        {articleCode(i), QStringLiteral("Article %1").arg(i), 3.15 + (i % 13) * 0.85,
                         i % 2 == 0 ? QStringLiteral("G21") : QStringLiteral("G10")},
                        QStringLiteral("bench"));
    }
    BoundQuery::run(db,
                    QStringLiteral("INSERT INTO grupiva (codic_ivaneg, codic_ivapro, impost1, impost2) VALUES "
                                   "('NAC', 'G21', 21, 0), ('NAC', 'G10', 10, 0)"),
                    {}, QStringLiteral("bench"));
    BoundQuery::run(db, QStringLiteral("INSERT INTO clients (codic_client, dto_Cial) VALUES ('C1', 3)"), {},
                    QStringLiteral("bench"));
    db.commit();
}

// A cart of `lineCount` lines, its rows written in one transaction.
void fillCart(SalesContext &context, int lineCount)
{
    context.data.dbConn.transaction();
    for (int i = 0; i < lineCount; ++i) {
        LineRequest request;
        request.num_producto = articleCode(i);
        request.Cantidad = 1 + i % 7;
        insertLine(context, request);
    }
    context.data.dbConn.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int lineCount = benchSize(argc, argv, 500);
    QTemporaryDir root;

    AppState app;
    {
        DataState data;
        SalesContext context{app, data};
        prepareCartBench(app, data, Directories::rootedIn(root.path()));
        data.customer.codic_tarifa = QStringLiteral("T1");
        data.customer.codic_ivaneg = QStringLiteral("NAC");
        checkDbConn(app, data, QStringLiteral("bench"));
        fillCatalogue(context, lineCount);
        fillCart(context, lineCount);
        if (data.cartLines.size() != lineCount)
            return benchFailed("bench_cart_editing", QStringLiteral("the cart holds %1 lines").arg(data.cartLines.size()));

        std::vector<double> inserting;
        std::vector<double> changing;
        for (int round = 0; round < rounds; ++round) {
            LineRequest request;
            request.num_producto = articleCode(lineCount);
            request.Cantidad = 2;
            QElapsedTimer timer;
            timer.start();
            insertLine(context, request);
            inserting.push_back(elapsedMs(timer));
            if (data.cartLines.size() != lineCount + 1)
                return benchFailed("bench_cart_editing", QStringLiteral("the line was not added"));
            // Back to the cart's size for the next round, outside the clock.
            CartLineStore::deleteLine(context, data.cartLines.last().idlinea);
            data.cartLines.removeLast();
            recalculateTotals(context);

            CartLine &line = data.cartLines[(round * 37) % lineCount];
            line.Cantidad += 1;
            timer.restart();
            recalculateLine(context, line, Repricing::LookUpAgain);
            changing.push_back(elapsedMs(timer));
        }
        const QString what = QStringLiteral("cart %1 lines: ").arg(lineCount);
        printFigure(what + QStringLiteral("line insertion, ms vs goal"), median(inserting), frameGoalMs,
                    BenchGoal::atMost(1.0));
        printFigure(what + QStringLiteral("quantity change, ms vs goal"), median(changing), frameGoalMs,
                    BenchGoal::atMost(1.0));
    }
    return 0;
}
