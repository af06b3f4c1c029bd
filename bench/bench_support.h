#pragma once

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
