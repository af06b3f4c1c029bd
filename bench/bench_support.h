#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// One line of the benchmark table: what was measured, our figure, the peer's figure (or the
// budget) and ours / peer. Lower is better for times; the caller says the unit in `what`.
inline void printFigure(const QString &what, double ours, double peer)
{
    const double ratio = peer > 0 ? ours / peer : 0.0;
    std::printf("%-48s %14.3f %14.3f %8.3f\n", qPrintable(what), ours, peer, ratio);
    std::fflush(stdout);
}

// The average time of `frame` in milliseconds over `frames` calls, after ten calls of warm-up
// that fill the fonts, the glyph caches and the first layout.
template<typename Frame>
double averageMilliseconds(int frames, Frame frame)
{
    for (int warmUp = 0; warmUp < 10; ++warmUp)
        frame();
    QElapsedTimer timer;
    timer.start();
    for (int count = 0; count < frames; ++count)
        frame();
    return double(timer.nsecsElapsed()) / 1e6 / frames;
}
