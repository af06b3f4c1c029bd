// Recalculating a cart (500 lines unless `--size` says) when the amount-triggered discount
// switches: every line is computed again and its row rewritten, against what one switch may
// take: 8 ms up to 500 lines, a whole frame at 60 frames a second for a cart larger than that.

#include "bench_cart_setup.h"
#include "bench_support.h"

#include "app/app_state.h"
#include "data/data_state.h"
#include "engine/platform/directories.h"
#include "sales/cart_line_store.h"
#include "sales/order_totals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int rounds = 21;

double switchGoalMs(int lines)
{
    return lines > 500 ? 1000.0 / 60.0 : frameGoalMs;
}

CartLine benchLine(int index)
{
    CartLine line;
    line.idlinea = index + 1;
    line.num_pedido = 20240305090702;
    line.num_producto = QStringLiteral("ART%1").arg(index, 4, 10, QLatin1Char('0'));
    line.Descripcion = QStringLiteral("Article %1").arg(index);
    line.Cantidad = 1 + index % 7;
    line.Precio_unitario = 3.15 + (index % 13) * 0.85;
    line.Tpc_DtoCliProd = index % 3 == 0 ? 10 : 0;
    line.Tpc_impost1 = index % 2 == 0 ? 21 : 10;
    line.Tpc_impost2 = index % 5 == 0 ? 5.2 : 0;
    line.Fecha_pedido = QStringLiteral("20240305");
    line.codic_client = QStringLiteral("C1");
    return line;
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
        app.settings.descuentoAplicado = 5;
        for (int i = 0; i < lineCount; ++i) {
            data.cartLines.append(benchLine(i));
            CartLineStore::insertLine(context, data.cartLines.last());
        }
        recalculateTotals(context);

        // Each round switches the discount on and then off again, and recalculates once between.
        const double cartAmount = data.cartHeader.base;
        if (data.cartLines.size() != lineCount || cartAmount <= 0)
            return benchFailed("bench_cart_recalculation", QStringLiteral("the cart was not filled"));
        double switchedOnTotal = 0;
        std::vector<double> switching;
        std::vector<double> uncommitted;
        std::vector<double> plain;
        for (int round = 0; round < rounds; ++round) {
            app.settings.importeParaDescuento = cartAmount / 2; // switches on
            QElapsedTimer timer;
            timer.start();
            recalculateTotals(context);
            switching.push_back(elapsedMs(timer));
            switchedOnTotal = data.cartHeader.total;

            timer.restart();
            recalculateTotals(context);
            plain.push_back(elapsedMs(timer));

            // The same switch back, inside a transaction the caller holds: the engine's own work
            // without the disk's durable commit, which is committed after the clock stops.
            app.settings.importeParaDescuento = cartAmount * 2; // switches off
            data.dbConn.transaction();
            timer.restart();
            recalculateTotals(context);
            uncommitted.push_back(elapsedMs(timer));
            data.dbConn.commit();
            if (switchedOnTotal >= data.cartHeader.total)
                return benchFailed("bench_cart_recalculation", QStringLiteral("the discount did not switch"));
        }
        const double goalMs = switchGoalMs(lineCount);
        const QString what = QStringLiteral("cart %1 lines: ").arg(lineCount);
        printFigure(what + QStringLiteral("discount switch, ms vs goal"), median(switching), goalMs,
                    BenchGoal::atMost(1.0));
        printFigure(what + QStringLiteral("discount switch before commit, ms vs goal"), median(uncommitted), goalMs,
                    BenchGoal::atMost(1.0));
        printFigure(what + QStringLiteral("totals alone, ms vs goal"), median(plain), goalMs, BenchGoal::atMost(1.0));
    }
    return 0;
}
