// Throughput of our FTP client against curl, both talking to the same loopback FTP server
// (the tests' vsftpd: fast enough that the clients' own cost shows) in the same run: a 200 MB
// download and upload, file to file. Figures are MB/s, so the ratio is ours / curl and higher
// is better: the best round of each side, and the worst of the rounds' own ratios, since the
// goal holds in every run. A transfer that fails or leaves a short file fails the benchmark.
// Ours runs in this process and curl in its own, so curl's start (best of a few, measured in
// the same run and printed) is taken off each of its rounds: the rounds compare transfers.
#include "bench_support.h"
#include "vsftpd_server.h"

#include "sync/ftp_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 fileSize = 200LL * 1024 * 1024;
constexpr int rounds = 4;
const QString user = QStringLiteral("anonymous");
const QString password = QStringLiteral("bench@");

bool writeBigFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char((i * 131) ^ (i >> 9));
    for (qint64 written = 0; written < fileSize; written += block.size())
        file.write(block);
    // On the disk before the rounds: its write-back would otherwise land in whichever round
    // runs when the system gets to it.
    return file.flush() && ::fsync(file.handle()) == 0;
}

// Ours syncs a downloaded file to the disk before it takes its name; curl's file is synced
// in its round too, so both rounds end with the file on the disk.
bool syncToDisk(const QString &path)
{
    // A folder as well as a file, which QFile does not open.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// Seconds taken by `run`, which must leave a file of the full size at `result`.
template<typename Run>
double timed(Run run, const QString &result)
{
    QFile::remove(result);
    QElapsedTimer clock;
    clock.start();
    const bool ok = run();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const bool complete = ok && QFileInfo(result).size() == fileSize;
    // Only the two source files stay on the disk between runs. The blocks of a removed file
    // are freed (and discarded, on a disk mounted so) at the file system's next commit: the
    // folder's sync makes that commit here, not in the next run's own sync.
    QFile::remove(result);
    syncToDisk(QFileInfo(result).absolutePath());
    if (!complete) {
        std::fprintf(stderr, "bench_ftp: transfer to %s failed\n", qPrintable(result));
        return -1;
    }
    return seconds;
}

bool curl(const QStringList &arguments)
{
    QProcess process;
    process.start(
        QStringLiteral("curl"),
        QStringList{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--user"), user + u':' + password}
            + arguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// What a curl run costs before and after any transfer: its process, its libraries, its
// global set-up.
double curlStartSeconds()
{
    double best = -1;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral("curl"), {QStringLiteral("--version")});
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return -1;
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

double megabytesPerSecond(double seconds)
{
    return seconds > 0 ? double(fileSize) / (1024.0 * 1024.0) / seconds : 0.0;
}

// The best round of each side, then the worst round's own ratio.
void printThroughput(const QString &direction, const std::vector<double> &ours, const std::vector<double> &curl)
{
    const double oursBest = *std::min_element(ours.begin(), ours.end());
    const double curlBest = *std::min_element(curl.begin(), curl.end());
    printFigure(QStringLiteral("ftp %1 200 MB, best round, MB/s (ours/curl)").arg(direction),
                megabytesPerSecond(oursBest), megabytesPerSecond(curlBest), BenchGoal::atLeast(1.0));
    std::size_t worst = 0;
    for (std::size_t round = 1; round < ours.size(); ++round) {
        if (curl[round] / ours[round] < curl[worst] / ours[worst])
            worst = round;
    }
    printFigure(QStringLiteral("ftp %1 200 MB, worst round's ratio, MB/s (ours/curl)").arg(direction),
                megabytesPerSecond(ours[worst]), megabytesPerSecond(curl[worst]), BenchGoal::atLeast(1.0));
}

template<typename First, typename Second>
void inTurn(bool inOrder, First first, Second second)
{
    if (inOrder) {
        first();
        second();
    } else {
        second();
        first();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString served = work.filePath(QStringLiteral("served"));
    const QString local = work.filePath(QStringLiteral("local"));
    QDir().mkpath(served);
    QDir().mkpath(local);
    if (!writeBigFile(served + QStringLiteral("/big.bin")) || !writeBigFile(local + QStringLiteral("/source.bin")))
        return 1;

    VsftpdServer server;
    VsftpdServer::Config config;
    config.root = served;
    if (!server.start(config)) {
        std::fprintf(stderr, "bench_ftp: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const quint16 port = server.port();
    const QString base = QStringLiteral("ftp://127.0.0.1:%1/").arg(port);

    const double curlStart = curlStartSeconds();
    if (curlStart < 0) {
        std::fprintf(stderr, "bench_ftp: curl does not run\n");
        return 1;
    }

    FtpOptions options;
    const FtpConnection ftp({QStringLiteral("127.0.0.1"), user, password, port}, options);

    struct Transfer
    {
        std::function<bool()> run;
        QString result;
        double start; // taken off each round
        std::vector<double> seconds;
    };
    Transfer curlDown{
        [&] {
            return curl({QStringLiteral("-o"), local + QStringLiteral("/curl.bin"), base + QStringLiteral("big.bin")})
                && syncToDisk(local + QStringLiteral("/curl.bin"));
        },
        local + QStringLiteral("/curl.bin"),
        curlStart,
        {}};
    Transfer oursDown{[&] {
                          return bool(ftp.download({local, QStringLiteral("ours.bin"), QStringLiteral("big.bin")}));
                      },
                      local + QStringLiteral("/ours.bin"),
                      0,
                      {}};
    Transfer curlUp{[&] {
                        return curl({QStringLiteral("-T"), local + QStringLiteral("/source.bin"),
                                     base + QStringLiteral("up_curl.bin")});
                    },
                    served + QStringLiteral("/up_curl.bin"),
                    curlStart,
                    {}};
    Transfer oursUp{[&] {
                        return bool(ftp.upload({local + QStringLiteral("/source.bin"), QStringLiteral("up_ours.bin")}));
                    },
                    served + QStringLiteral("/up_ours.bin"),
                    0,
                    {}};
    bool failed = false;
    const auto once = [&](Transfer &transfer) {
        const double seconds = timed(transfer.run, transfer.result);
        failed = failed || seconds < 0;
        transfer.seconds.push_back(seconds - transfer.start);
    };
    // A first run pays for what the later ones find ready (curl's libraries, the server's
    // first session, the source's pages): one untimed run of each goes before the rounds.
    for (Transfer *transfer : {&curlDown, &oursDown, &curlUp, &oursUp})
        failed = failed || timed(transfer->run, transfer->result) < 0;
    // Each transfer leaves 200 MB for the disk to write back behind the next one; taking turns
    // at going first puts neither client always behind the other's.
    for (int round = 0; round < rounds && !failed; ++round) {
        const bool curlFirst = round % 2 == 0;
        inTurn(
            curlFirst, [&] { once(curlDown); }, [&] { once(oursDown); });
        inTurn(
            curlFirst, [&] { once(curlUp); }, [&] { once(oursUp); });
    }
    server.stop();

    if (failed)
        return 1;
    printFigure(QStringLiteral("ftp curl's start, ms (taken off each of its rounds)"), curlStart * 1000, 0,
                BenchGoal::none());
    printThroughput(QStringLiteral("download"), oursDown.seconds, curlDown.seconds);
    printThroughput(QStringLiteral("upload"), oursUp.seconds, curlUp.seconds);
    return 0;
}
