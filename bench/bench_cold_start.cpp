// The app's cold start to the home scene on a device that holds a catalogue (20,000 articles
// unless `--size` says) and a remembered sign-in: the whole application as it ships is made,
// starts up, signs in silently against the demo back office (pyftpdlib on loopback), finds no
// new data and opens the home. The edition was published days ago, so a start that merges a
// package or imports a script did work a returning start must not: the benchmark fails then.
// The clock is the engine's virtual one, so the figure is the work done, without the splash's
// fixed second. The peer is the sqlite3 shell reading the same catalogue from the same database.
// The peak memory printed beside it is the app's, from the first sign-in on, without the back
// office's writing of its edition.

#include "bench_demo_device.h"
#include "bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <vector>

#include <malloc.h>

namespace {

constexpr int rounds = 5;

// The start's time in ms; -1 when it did not reach the home with the catalogue, or merged or
// imported on the way.
double coldStartOnce(DemoDevice &device, const DemoBackOffice &office, int articleCount)
{
    device.close();
    QElapsedTimer timer;
    timer.start();
    device.launch(office);
    const bool home = device.runUntil([&] { return device.scene() == SceneNames::home; });
    const double elapsed = elapsedMs(timer);
    if (!home || device.articles() < articleCount / 2 || device.merges > 0 || device.imports > 0) {
        std::fprintf(stderr, "bench_cold_start: a returning start reached %s\n", qPrintable(device.describe()));
        return -1;
    }
    return elapsed;
}

double shellOnce(const QString &database)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("sqlite3"), {database, QStringLiteral("SELECT * FROM articles;")});
    process.waitForFinished(-1);
    return elapsedMs(timer);
}

// The demo back office writes its edition in this process, and at a large size that, not the
// app, was the process's peak of memory. The app's peak is counted from after it: the memory it
// freed handed back, the kernel's peak mark set to what is left. False when the mark cannot be set.
bool startAppMemoryPeak()
{
    malloc_trim(0);
    QFile marks(QStringLiteral("/proc/self/clear_refs"));
    return marks.open(QIODevice::WriteOnly) && marks.write("5") == 1;
}

// The process's peak resident memory since startAppMemoryPeak, in MB; -1 when unknown.
double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int articleCount = benchSize(argc, argv, 20000);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        return benchFailed("bench_cold_start", QStringLiteral("needs the sqlite3 shell"));
    DemoData::Options edition;
    edition.articleCount = articleCount;
    // Published well before now in every time zone: a returning start finds nothing new.
    edition.referenceDate = QDate::currentDate().addDays(-2);
    DemoBackOffice office;
    if (!office.start(edition))
        return benchFailed("bench_cold_start", office.problem());
    if (!startAppMemoryPeak())
        return benchFailed("bench_cold_start", QStringLiteral("cannot set the peak memory mark"));
    DemoDevice device;
    device.launch(office);
    if (!device.reachSignInForm() || !device.submitSignIn() || !device.reachHome() || device.merges != 1)
        return benchFailed("bench_cold_start", QStringLiteral("the first sign-in reached ") + device.describe());
    const double signInPeak = peakMemoryMb();
    const QString database = device.databasePath();
    std::vector<double> ours;
    std::vector<double> peer;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(coldStartOnce(device, office, articleCount));
        if (ours.back() < 0)
            return 1;
        peer.push_back(shellOnce(database));
    }
    device.close();
    printFigure(QStringLiteral("cold start to home, %1 articles, ms vs sqlite3 reading them").arg(articleCount),
                median(ours), median(peer), BenchGoal::atMost(1.2));
    const double peak = peakMemoryMb();
    if (signInPeak <= 0 || peak <= 0)
        return benchFailed("bench_cold_start", QStringLiteral("no peak memory reading"));
    // They have no peer: they are printed for reading beside the figures, the first to tell
    // whether the peak is the first sign-in's (its merge and reading) or a start's.
    printFigure(QStringLiteral("peak memory, first sign-in, %1 articles, MB").arg(articleCount), signInPeak, 0,
                BenchGoal::none());
    printFigure(
        QStringLiteral("peak memory, first sign-in and %1 starts, %2 articles, MB").arg(rounds).arg(articleCount), peak,
        0, BenchGoal::none());
    return 0;
}
