// One scroll frame of a table view (20,000 rows unless `--size` says) (rows drawn by a renderer as a list screen draws
// them: a picture box, two texts and a price), laid out and drawn offscreen at a phone's full
// resolution, against the goal of a frame.
#include "bench_support.h"

#include "engine/core/stage.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/table_view.h"

#include <QApplication>

namespace {

constexpr double rowHeight = 60.0;

void renderRow(TableRow &row)
{
    auto *picture = new RectObject(&row, QSizeF(50, 50));
    picture->setFillColor(QColor(220, 220, 220));
    picture->setPos(30, rowHeight / 2);
    TextObject::Style title;
    title.bold = true;
    auto *name = new TextObject(&row, QStringLiteral("Article %1").arg(row.index()), title);
    name->setAnchor(0, 0.5);
    name->setPos(65, 20);
    TextObject::Style small;
    small.fontSize = 10;
    small.color = Qt::darkGray;
    auto *code = new TextObject(&row, QStringLiteral("Code %1 - box of 12").arg(100000 + row.index()), small);
    code->setAnchor(0, 0.5);
    code->setPos(65, 40);
    auto *price = new TextObject(&row, QStringLiteral("%1.25 €").arg(row.index() % 100), title);
    price->setAnchor(1, 0.5);
    price->setPos(row.width() - 10, rowHeight / 2);
}

// Milliseconds a frame while the list scrolls by `step` content units a frame: the rows that
// come into sight are made and drawn by the renderer, those that leave are dropped.
double millisecondsPerFrame(QSize window, int rowCount, double step, int frames)
{
    TestEngine engine(window);
    ScrollView::Options options;
    options.size = engine.stage().contentSize();
    auto *table = new TableView(&engine.stage().root(), engine, options);
    table->setRowRenderer(renderRow);
    TableRowOptions row;
    row.height = rowHeight;
    for (int index = 0; index < rowCount; ++index)
        table->insertRow(row);
    if (table->rowCount() != rowCount)
        return -1;
    table->scrollTo({0, -rowCount * rowHeight / 2});
    return averageMilliseconds(frames, [&] {
        table->scrollTo(table->contentOffset() - QPointF(0, step));
        engine.advance(16);
        engine.stage().renderToImage();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int rowCount = benchSize(argc, argv, 20000);
    for (const int step : {8, 40}) {
        const double ms = millisecondsPerFrame(QSize(1080, 1920), rowCount, step, 120);
        if (ms < 0)
            return benchFailed("bench_table_scroll", QStringLiteral("the table did not take its rows"));
        printFigure(QStringLiteral("table %1 rows, %2 %3/frame 1080x1920, ms vs goal")
                        .arg(rowCount)
                        .arg(step == 8 ? QStringLiteral("scroll") : QStringLiteral("fling"))
                        .arg(step),
                    ms, frameGoalMs, BenchGoal::atMost(1.0));
    }
    return 0;
}
