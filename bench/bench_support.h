#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// What a figure must reach: ours / peer at most (times) or at least (throughputs) `ratio`.
// A figure without a goal is printed for reading beside the others (a floor, a one-off cost).
struct BenchGoal
{
    enum class Kind { None, AtMost, AtLeast };
    Kind kind = Kind::None;
    double ratio = 0.0;

    static BenchGoal none() { return {}; }
    static BenchGoal atMost(double ratio) { return {Kind::AtMost, ratio}; }
    static BenchGoal atLeast(double ratio) { return {Kind::AtLeast, ratio}; }

    bool met(double value) const
    {
        return kind == Kind::None || (kind == Kind::AtMost ? value <= ratio : value >= ratio);
    }
};

// One line of the benchmark table: what was measured, our figure, the peer's figure (or the
// budget the goal names, so the ratio reads against the goal), ours / peer and the goal, with
// "miss" where the ratio falls short of it; a figure without a peer (0) prints ours alone. The
// caller says the unit in `what`.
inline void printFigure(const QString &what, double ours, double peer, BenchGoal goal)
{
    const double ratio = peer > 0 ? ours / peer : 0.0;
    char goalText[32] = "-";
    if (goal.kind != BenchGoal::Kind::None)
        std::snprintf(goalText, sizeof goalText, "%s%.2fx%s", goal.kind == BenchGoal::Kind::AtMost ? "<=" : ">=",
                      goal.ratio, goal.met(ratio) ? "" : " miss");
    if (peer > 0)
        std::printf("%-64s %12.3f %12.3f %8.3f  %s\n", qPrintable(what), ours, peer, ratio, goalText);
    else
        std::printf("%-64s %12.3f %12s %8s  %s\n", qPrintable(what), ours, "-", "-", goalText);
    std::fflush(stdout);
}

// The amount of work a benchmark does (articles, cart lines): `--size N` on its command line,
// else `fallback`. scripts/bench runs each one at several sizes to show how it grows.
inline int benchSize(int argc, char **argv, int fallback)
{
    for (int arg = 1; arg + 1 < argc; ++arg) {
        if (std::strcmp(argv[arg], "--size") == 0) {
            const int size = std::atoi(argv[arg + 1]);
            return size > 0 ? size : fallback;
        }
    }
    return fallback;
}

// A benchmark that finds its work did not happen says so and fails rather than print a figure.
inline int benchFailed(const char *bench, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", bench, qPrintable(why));
    return 1;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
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
    return elapsedMs(timer) / frames;
}

// What a frame may take: half of the 16.7 ms of 60 frames a second, so the rest of the frame
// (the compositor, another app) has room.
constexpr double frameGoalMs = 8.0;
