// A quantity change in a cart (500 lines unless `--size` says) as the user makes it: a tap on a row's + button, the
// line priced again, the totals panel rewritten and the rows in sight drawn anew, then one frame
// laid out and drawn offscreen at a phone's full resolution. Against the goal of a frame.
#include "bench_support.h"

#include "cart_fixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace {

constexpr int rounds = 31;

QString articleCode(int index)
{
    return QStringLiteral("ART%1").arg(index, 4, 10, QLatin1Char('0'));
}

// One article per line, written in one transaction and read once.
void fillCart(CartFixture &cart, int lineCount)
{
    cart.data().dbConn.transaction();
    for (int i = 0; i < lineCount; ++i)
        cart.run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias) "
                                "VALUES (?, ?, ?, 1000)"),
                 {articleCode(i), QStringLiteral("Article %1 of the bench cart").arg(i), 3.15 + (i % 13) * 0.85});
    cart.data().dbConn.commit();
    readArticles(cart.state(), cart.data());
    cart.data().dbConn.transaction();
    for (int i = 0; i < lineCount; ++i) {
        LineRequest request;
        request.num_producto = articleCode(i);
        request.Cantidad = 1 + i % 7;
        cart.addLine(request);
    }
    cart.data().dbConn.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int lineCount = benchSize(argc, argv, 500);
    CartFixture cart(QSize(1080, 1920));
    fillCart(cart, lineCount);
    if (!cart.openCart() || cart.cart()->lineTable()->rowCount() != lineCount) {
        std::fprintf(stderr, "the cart did not open with its %d lines\n", lineCount);
        return 1;
    }
    // Warm up: fonts, glyph caches, the first layout.
    for (int frame = 0; frame < 5; ++frame)
        cart.harness->stage().renderToImage();

    std::vector<double> changes;
    std::vector<double> frames;
    qint64 checksum = 0;
    const double unitsBefore = cart.data().cartHeader.totuds;
    for (int round = 0; round < rounds; ++round) {
        ButtonObject *plus = cart.button(QStringLiteral("plus"), round % 4);
        if (!plus)
            return benchFailed("bench_cart_quantity_frame", QStringLiteral("no + button in sight"));
        const QPointF centre = plus->stageBounds().center();
        QElapsedTimer timer;
        timer.start();
        cart.harness->tap(centre);
        const qint64 changed = timer.nsecsElapsed();
        checksum += cart.harness->stage().renderToImage().pixel(0, 0) & 1;
        const qint64 drawn = timer.nsecsElapsed();
        changes.push_back(double(drawn) / 1e6);
        frames.push_back(double(drawn - changed) / 1e6);
    }
    Q_UNUSED(checksum);
    if (cart.data().cartHeader.totuds <= unitsBefore)
        return benchFailed("bench_cart_quantity_frame", QStringLiteral("the taps changed no quantity"));
    const QString what = QStringLiteral("cart %1 lines: ").arg(lineCount);
    printFigure(what + QStringLiteral("+ tap and frame 1080x1920, ms vs goal"), median(changes), frameGoalMs,
                BenchGoal::atMost(1.0));
    // The frame's share of it, to tell the drawing from the change when the figure grows.
    printFigure(what + QStringLiteral("its frame alone, ms vs goal"), median(frames), frameGoalMs,
                BenchGoal::atMost(1.0));
    return 0;
}
