// ctest-label: net
// The thumbnails a screen asks for: fetched once into the article's folder, the placeholder
// while they travel or when the server has none, and never more than ten transfers at once.
#include "app/article_thumbnails.h"
#include "engine/core/error_hook.h"
#include "engine/core/timers.h"
#include "sync/thumbnail_cache.h"

#include "http_fixture.h"
#include "http_settled.h"
#include "jpeg_bytes.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Drives the thumbnail cache against a local HTTP server. Asking for a code returns the
// placeholder and starts a fetch; the saved file is announced by a signal, and from then on the
// same question returns its path. A code without a picture is either failed for the cache's life
// or in flight until forgetInFlight(). Answers travel in real time while the test spins the event
// loop, but the fetch timeout runs on a virtual clock that moves only when a test advances it.
// Each test builds its own folders, clock and cache, so nothing carries over.
QString articleFolder(const Directories &directories, const QString &folderName)
{
    return directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/") + folderName;
}

// A thumbnail on the server, under the edition's "TrestalIMG/<folder>/thumb.jpg".
void serveThumbnail(const QString &root, const QString &folderName, QSize size = QSize(16, 16))
{
    const QString folder = root + QStringLiteral("/TrestalIMG/") + folderName;
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/thumb.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed when it leaves scope, so the picture is complete on disk before the
    // server can be asked for it.
    file.write(jpegBytes(size, Qt::darkGreen));
}

// The files left in the article's folder (a half-written download would show here).
QStringList filesIn(const QString &folder)
{
    // Without the Hidden flag, a temporary file whose name begins with a dot would be missed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The engine clock of a screen, moved by the test.
struct VirtualTimers
{
    Clock clock{Clock::Mode::Virtual};
    ErrorHook errors;
    // Built from the clock and the error hook, so it has to stay declared after them: members are
    // initialised in the order of declaration.
    Timers timers{clock, errors};
};

// Decodes the recorded paths, so tests can compare them with readable folder names, in the order
// the server recorded them.
QStringList requestedPaths(const HttpFixture &http)
{
    QStringList paths;
    for (const RecordedHttpRequest &request : http.requests())
        paths.append(QUrl::fromPercentEncoding(request.path.toUtf8()));
    return paths;
}

} // namespace

class TestThumbnailCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aThumbnailIsSavedInItsArticlesFolder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("folderName");
        QTest::newRow("plain code") << "P1"
                                    << "P1";
        // A raw slash would split the code into two folders. "100/07" therefore becomes
        // "100@2@07", the same on disk and in the address.
        QTest::newRow("a slash is stored and fetched as its safe form") << "100/07"
                                                                        << "100@2@07";
        // These characters stay as they are in the folder name but have to be encoded in the
        // address: a bare "#" would end the path there, and a bare "%" would read as the start of
        // an escape.
        QTest::newRow("blank, hash, percent and accent in one segment") << "A B#%ñ"
                                                                        << "A B#%ñ";
    }
    void aThumbnailIsSavedInItsArticlesFolder()
    {
        QFETCH(QString, code);
        QFETCH(QString, folderName);
        TestRoot root;
        VirtualTimers time;
        QTemporaryDir served;
        serveThumbnail(served.path(), folderName);
        HttpFixture http;
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));
        ThumbnailCache cache(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);
        // Connected before the first question, so no signal can be missed.
        QSignalSpy saved(&cache, &ThumbnailCache::thumbnailSaved);

        // The first question answers at once with the placeholder; the fetch it starts goes on
        // only when wait() runs the event loop.
        QCOMPARE(cache.imageFor(code), ArticleThumbnails::placeholderFile(root.directories()));
        QVERIFY(saved.wait(10000));
        // The signal carries the code as it was asked for, "100/07", and not the folder name made
        // from it.
        QCOMPARE(saved.value(0).value(0).toString(), code);
        const QString thumb = articleFolder(root.directories(), folderName) + QStringLiteral("/thumb.jpg");
        QCOMPARE(cache.imageFor(code), thumb);
        // One path in the list also proves that the second question was answered from the file,
        // without a new request.
        QCOMPARE(requestedPaths(http),
                 QStringList{QStringLiteral("/TrestalIMG/") + folderName + QStringLiteral("/thumb.jpg")});
        QCOMPARE(cache.inFlightCount(), 0);
    }

    void anAnswerWithoutAPictureFailsForTheCachesLife_data()
    {
        QTest::addColumn<QJsonObject>("route");
        const QString path = QStringLiteral("/TrestalIMG/P1/thumb.jpg");
        // Takes the route by value and returns the changed copy, so calls can be nested to set two
        // options, as the chunked row does.
        const auto with = [](QJsonObject route, const char *name, const QJsonValue &value) {
            route.insert(QLatin1String(name), value);
            return route;
        };
        QTest::newRow("missing") << HttpFixture::route(path, 404);
        QTest::newRow("server error") << HttpFixture::route(path, 500, QStringLiteral("oops"));
        // The status is 200 here, so success alone does not make an answer a thumbnail; the
        // content has to be a picture.
        QTest::newRow("an HTML page") << HttpFixture::route(path, 200, QStringLiteral("<html><body>no</body></html>"));
        QTest::newRow("30 MB") << with(HttpFixture::route(path), "body_size", 30 * 1024 * 1024);
        // With no length in the header, the size can only be noticed while the body is arriving.
        QTest::newRow("30 MB with no length announced")
            << with(with(HttpFixture::route(path), "body_size", 30 * 1024 * 1024), "chunked", true);
        // The connection closes after 100 of the 2000 bytes.
        QTest::newRow("broken off") << with(HttpFixture::route(path, 200, QString(2000, u'x')), "close_after", 100);
    }
    void anAnswerWithoutAPictureFailsForTheCachesLife()
    {
        QFETCH(QJsonObject, route);
        TestRoot root;
        VirtualTimers time;
        HttpFixture http;
        QVERIFY2(http.start({route}), qPrintable(http.errorString()));
        ThumbnailCache cache(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);

        cache.imageFor(QStringLiteral("P1"));
        // The failure is known only once the answer has been dealt with, so the event loop runs
        // until then.
        QVERIFY(QTest::qWaitFor([&cache] { return cache.isFailed(QStringLiteral("P1")); }, 20000));
        // A failed code gives its place back, unlike one that got no answer.
        QCOMPARE(cache.inFlightCount(), 0);
        // Nothing half-written stays behind: no thumbnail, no temporary file.
        QCOMPARE(filesIn(articleFolder(root.directories(), QStringLiteral("P1"))), QStringList());
        // Asked again, even after the screen came back: the placeholder, no request.
        cache.forgetInFlight();
        // forgetInFlight() clears the codes in flight but not the failed ones, so P1 still gets
        // the placeholder.
        QCOMPARE(cache.imageFor(QStringLiteral("P1")), ArticleThumbnails::placeholderFile(root.directories()));
        // Gives a request that the last question might have started time to reach the server
        // before the count is read.
        QTRY_VERIFY(httpRequestsSettled());
        QCOMPARE(http.requests().size(), 1);
    }

    void aPictureTooLargeIsDeletedAndFails()
    {
        TestRoot root;
        VirtualTimers time;
        QTemporaryDir served;
        // 25 million pixels, which is refused; the 3000 by 2000 picture of the next test, 6
        // million, is accepted.
        serveThumbnail(served.path(), QStringLiteral("P1"), QSize(5000, 5000));
        HttpFixture http;
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));
        ThumbnailCache cache(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);
        QSignalSpy saved(&cache, &ThumbnailCache::thumbnailSaved);

        cache.imageFor(QStringLiteral("P1"));
        QVERIFY(QTest::qWaitFor([&cache] { return cache.isFailed(QStringLiteral("P1")); }, 20000));
        QVERIFY(!QFile::exists(articleFolder(root.directories(), QStringLiteral("P1")) + QStringLiteral("/thumb.jpg")));
        // No signal either, so no screen is told to draw a file that is gone.
        QCOMPARE(saved.size(), 0);
    }

    // A picture within the limits but larger than any row shows is kept at the shown size, so a
    // draw never decodes a photograph.
    void aLargePictureIsKeptScaledDown()
    {
        TestRoot root;
        VirtualTimers time;
        QTemporaryDir served;
        serveThumbnail(served.path(), QStringLiteral("P1"), QSize(3000, 2000));
        HttpFixture http;
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));
        ThumbnailCache cache(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);
        QSignalSpy saved(&cache, &ThumbnailCache::thumbnailSaved);

        cache.imageFor(QStringLiteral("P1"));
        QVERIFY(saved.wait(10000));
        const QString folder = articleFolder(root.directories(), QStringLiteral("P1"));
        // The proportions are kept: 3000 by 2000 is three to two, so the width becomes the shown
        // side and the height two thirds of it, in whole numbers.
        QCOMPARE(QImageReader(cache.imageFor(QStringLiteral("P1"))).size(),
                 QSize(ThumbnailFetch::shownSide, ThumbnailFetch::shownSide * 2 / 3));
        // The picture in its full size and any temporary file are gone; only the scaled one is
        // left.
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("thumb.jpg")});
    }

    // A server that takes the requests and never answers: the ten transfers are given up on the
    // engine clock, their codes stay in flight until the screen comes back (no request storm),
    // and while they run a new showing starts no more than ten in all.
    void aServerThatNeverAnswersIsGivenUpOnTheEngineClock()
    {
        TestRoot root;
        VirtualTimers time;
        QJsonArray routes;
        // Thirty routes cover the ranges asked for below: 1 to 12, 11 to 20 and 21 to 30.
        for (int n = 1; n <= 30; ++n) {
            QJsonObject route = HttpFixture::route(QStringLiteral("/TrestalIMG/P%1/thumb.jpg").arg(n));
            route.insert(QStringLiteral("delay"), 3600);
            routes.append(route);
        }
        HttpFixture http;
        QVERIFY2(http.start(routes), qPrintable(http.errorString()));
        ThumbnailCache cache(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);
        // Asks for every code from first to last, both included, as a screen does when it draws
        // its rows.
        const auto ask = [&cache](int first, int last) {
            for (int n = first; n <= last; ++n)
                cache.imageFor(QStringLiteral("P%1").arg(n));
        };

        // Twelve are asked for and ten start. P11 and P12 are turned away, not queued: nothing
        // takes the free places when the ten are given up.
        ask(1, 12);
        QCOMPARE(cache.runningCount(), ThumbnailCache::maxInFlight);
        // At least one request has to be at the server before the clock moves, so that the timeout
        // meets a transfer that is under way.
        QVERIFY(QTest::qWaitFor([&http] { return !http.requests().isEmpty(); }, 10000));
        // One millisecond short of the limit all ten still run; the next millisecond ends them.
        time.clock.advance(ThumbnailCache::fetchTimeoutMs - 1);
        QCOMPARE(cache.runningCount(), ThumbnailCache::maxInFlight);
        time.clock.advance(1);
        QCOMPARE(cache.runningCount(), 0);
        // The two counts part here: no transfer runs any more, but the ten codes stay marked. A
        // timeout does not count as a failure either, so they can be asked for again later.
        QCOMPARE(cache.inFlightCount(), ThumbnailCache::maxInFlight);
        QVERIFY(!cache.isFailed(QStringLiteral("P1")));
        // None of these codes is marked, yet none starts, because the ten marked ones still use up
        // the limit.
        ask(11, 20); // the same showing: nothing more is asked
        QCOMPARE(cache.runningCount(), 0);

        // Shown again: asked anew, ten at most, even while an earlier showing's are still running.
        cache.forgetInFlight();
        // The marks are gone and nothing runs, so P1 to P10 can all start a second time.
        ask(1, 10);
        QCOMPARE(cache.runningCount(), ThumbnailCache::maxInFlight);
        cache.forgetInFlight();
        // Now the marks are gone but the ten transfers of the earlier showing still run, so all
        // ten new codes are turned away.
        ask(21, 30);
        QCOMPARE(cache.runningCount(), ThumbnailCache::maxInFlight);
        // Being turned away leaves no mark. That is what lets the same codes start further down,
        // once the running ones have timed out.
        QCOMPARE(cache.inFlightCount(), 0);
        time.clock.advance(ThumbnailCache::fetchTimeoutMs);
        QCOMPARE(cache.runningCount(), 0);
        ask(21, 30);
        QCOMPARE(cache.runningCount(), ThumbnailCache::maxInFlight);
        // What was given up is off the network too, not only out of the count.
        QCOMPARE(runningHttpReplies(), ThumbnailCache::maxInFlight);
        // Three rounds started ten each: P1 to P10 twice and P21 to P30 once. It is an upper
        // bound, because a transfer may be given up before its request reaches the server.
        QVERIFY(http.requests().size() <= 3 * ThumbnailCache::maxInFlight); // one per code and showing
    }

    void noAnswerKeepsTheCodeInFlightUntilTheScreenReturns()
    {
        TestRoot root;
        VirtualTimers time;
        // Nothing listens on this port, so the connection is refused and there is no HTTP answer
        // at all. The clock is never advanced here, which rules out the timeout as the cause.
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(HttpFixture::closedPort());
        ThumbnailCache cache(root.directories(), url, time.timers);
        cache.imageFor(QStringLiteral("P1"));
        QTRY_VERIFY_WITH_TIMEOUT(httpRequestsSettled(), 10000); // refused by the closed port
        // A refused connection says nothing about the picture, so the code is not failed; it stays
        // marked, which keeps a redraw from asking again.
        QVERIFY(!cache.isFailed(QStringLiteral("P1")));
        QCOMPARE(cache.inFlightCount(), 1);
        cache.forgetInFlight();
        QCOMPARE(cache.inFlightCount(), 0);
        // With the mark gone the same code can be asked for again and is marked anew.
        cache.imageFor(QStringLiteral("P1"));
        QCOMPARE(cache.inFlightCount(), 1);
    }

    void atMostTenTransfersRunAtOnce()
    {
        TestRoot root;
        VirtualTimers time;
        QJsonArray routes;
        for (int n = 1; n <= 15; ++n) {
            QJsonObject route = HttpFixture::route(QStringLiteral("/TrestalIMG/P%1/thumb.jpg").arg(n), 404);
            // The answers are held back so that the ten transfers overlap.
            route.insert(QStringLiteral("delay"), 1.5);
            routes.append(route);
        }
        HttpFixture http;
        QVERIFY2(http.start(routes), qPrintable(http.errorString()));
        // Held by pointer so that the test can destroy the cache while the server and the timers
        // still exist.
        auto cache =
            std::make_unique<ThumbnailCache>(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);
        // The 45 questions run without the event loop in between, so no answer can free a place.
        // P1 to P10 are already marked in the later rounds, and P11 to P15 are turned away each
        // time.
        for (int round = 0; round < 3; ++round) // rows drawn again while the first ones travel
            for (int n = 1; n <= 15; ++n)
                cache->imageFor(QStringLiteral("P%1").arg(n));
        QCOMPARE(cache->inFlightCount(), ThumbnailCache::maxInFlight);
        QVERIFY(QTest::qWaitFor([&http] { return http.requests().size() >= 10; }, 10000));
        QTRY_VERIFY_WITH_TIMEOUT(httpRequestsSettled(), 10000);
        QStringList paths = requestedPaths(http);
        paths.removeDuplicates();
        // Ten different paths out of ten requests in total: no code was fetched twice, and no
        // eleventh one slipped in.
        QCOMPARE(paths.size(), 10);
        QCOMPARE(http.requests().size(), 10);
        // A cache that goes before its answers hears nothing of them (no crash under ASan).
        cache.reset();
        QTRY_VERIFY_WITH_TIMEOUT(httpRequestsSettled(), 10000);
    }

    void aCodeThatNamesNoFolderOfItsOwnAsksForNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("withUrl");
        // An empty code and "." would both mean the Images folder itself, and ".." the folder
        // above it.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("control character") << "A\nB" << true;
        // An ordinary code, so only the missing address can be what holds the request back.
        QTest::newRow("no edition address") << "P1" << false;
    }
    void aCodeThatNamesNoFolderOfItsOwnAsksForNothing()
    {
        QFETCH(QString, code);
        QFETCH(bool, withUrl);
        TestRoot root;
        VirtualTimers time;
        HttpFixture http;
        QVERIFY2(http.start(), qPrintable(http.errorString()));
        ThumbnailCache cache(root.directories(), withUrl ? http.url(QStringLiteral("/")).toString() : QString(),
                             time.timers);
        QCOMPARE(cache.imageFor(code), ArticleThumbnails::placeholderFile(root.directories()));
        // Nothing is marked, so such a code takes no place away from the others.
        QCOMPARE(cache.inFlightCount(), 0);
        QTRY_VERIFY(httpRequestsSettled());
        QVERIFY(http.requests().isEmpty());
        const QString temporary = root.directories().path(Directories::Base::Temporary);
        // Where ".." would have put the file; the check after it looks where the empty code and
        // "." would have.
        QVERIFY(!QFile::exists(temporary + QStringLiteral("/thumb.jpg")));
        QVERIFY(!QFile::exists(temporary + QStringLiteral("/Images/thumb.jpg")));
    }

    void aClearedTemporaryFolderIsMadeAgain()
    {
        TestRoot root;
        VirtualTimers time;
        QTemporaryDir served;
        serveThumbnail(served.path(), QStringLiteral("P1"));
        HttpFixture http;
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));
        // Takes away the parent of all the article folders, so the whole path down to P1 has to be
        // made before the thumbnail can be saved.
        QDir(root.directories().path(Directories::Base::Temporary) + QStringLiteral("/Images")).removeRecursively();
        ThumbnailCache cache(root.directories(), http.url(QStringLiteral("/")).toString(), time.timers);
        QSignalSpy saved(&cache, &ThumbnailCache::thumbnailSaved);
        cache.imageFor(QStringLiteral("P1"));
        QVERIFY(saved.wait(10000));
        QVERIFY(QFile::exists(articleFolder(root.directories(), QStringLiteral("P1")) + QStringLiteral("/thumb.jpg")));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "tst_thumbnail_cache.moc"
