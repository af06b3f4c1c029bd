// One scroll frame of a 20,000-row table view (rows drawn by a renderer as a list screen draws
// them: a picture box, two texts and a price), laid out and drawn offscreen at a phone's full
// resolution, against the 16.7 ms a frame may take at 60 frames a second.
#include "bench_support.h"

#include "engine/shape_objects.h"
#include "engine/stage.h"
#include "engine/table_view.h"
#include "engine/test_engine.h"
#include "engine/text_object.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

constexpr int rowCount = 20000;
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

// Milliseconds a frame while the list scrolls by `step` content units a frame.
double millisecondsPerFrame(QSize window, double step, int frames)
{
    TestEngine engine(window);
    const QSizeF content = engine.stage().contentSize();
    ScrollView::Options options;
    options.size = content;
    auto *table = new TableView(&engine.stage().root(), engine, options);
    table->setRowRenderer(renderRow);
    TableRowOptions row;
    row.height = rowHeight;
    for (int index = 0; index < rowCount; ++index)
        table->insertRow(row);
    table->scrollTo({0, -rowCount * rowHeight / 2});
    // Warm up: fonts, glyph caches, the first layout.
    for (int frame = 0; frame < 10; ++frame) {
        table->scrollTo(table->contentOffset() - QPointF(0, step));
        engine.stage().renderToImage();
    }
    QElapsedTimer timer;
    timer.start();
    qint64 checksum = 0;
    for (int frame = 0; frame < frames; ++frame) {
        table->scrollTo(table->contentOffset() - QPointF(0, step));
        engine.advance(16);
        checksum += engine.stage().renderToImage().pixel(0, 0) & 1;
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    Q_UNUSED(checksum);
    return elapsed / frames;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    constexpr double frameBudget = 1000.0 / 60.0;
    printFigure(QStringLiteral("table 20000 rows, scroll 8/frame 1080x1920, ms"),
                millisecondsPerFrame(QSize(1080, 1920), 8, 120), frameBudget);
    printFigure(QStringLiteral("table 20000 rows, fling 40/frame 1080x1920, ms"),
                millisecondsPerFrame(QSize(1080, 1920), 40, 120), frameBudget);
    return 0;
}
