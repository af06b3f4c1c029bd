// ctest-label: net
// The catalogue fetching the thumbnails of the rows in sight from a loopback server: ten at a
// time, one reload half a second after the last arrival, which asks for the rest.
#include "app/article_thumbnails.h"
#include "engine/display/image_object.h"
#include "sync/thumbnail_cache.h"

#include "catalogue_fixture.h"
#include "http_fixture.h"

#include <QImage>
#include <QImageReader>
#include <QJsonArray>

namespace {

// Every article's thumbnail, answered after `delaySeconds` so the rows can scroll meanwhile.
QJsonArray thumbnailRoutes(const HttpFixture &http, int count, double delaySeconds)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(200, 90, 30));
    image.save(http.folder() + QStringLiteral("/thumb.jpg"), "JPG");
    QJsonArray routes;
    for (int n = 1; n <= count; ++n) {
        QJsonObject route =
            HttpFixture::route(QStringLiteral("/TrestalIMG/P%1/thumb.jpg").arg(n, 5, 10, QLatin1Char('0')));
        route.insert(QStringLiteral("body_file"), QStringLiteral("thumb.jpg"));
        route.insert(QStringLiteral("delay"), delaySeconds);
        routes.append(route);
    }
    return routes;
}

// The article images of the rows in sight: how many there are, and how many show a fetched
// thumbnail rather than the placeholder.
struct ImagesInSight
{
    int articles = 0;
    int thumbnails = 0;
};
ImagesInSight imagesInSight(const CatalogueFixture &f)
{
    ImagesInSight seen;
    const QString placeholder = ArticleThumbnails::placeholderFile(f.harness.engine().directories());
    TableView *table = f.catalogue()->table();
    for (int index : table->renderedRows()) {
        for (DisplayObject *child : table->renderedRow(index)->children()) {
            auto *picture = qobject_cast<ImageObject *>(child);
            if (!picture)
                continue;
            const bool thumbnail = picture->sourcePath().contains(QStringLiteral("/Images/"));
            seen.articles += thumbnail || picture->sourcePath() == placeholder ? 1 : 0;
            seen.thumbnails += thumbnail ? 1 : 0;
        }
    }
    return seen;
}

// The picture served for article n tells its article by its size, which no decoding blurs.
QSize pictureSizeOf(int number)
{
    return QSize(10 + number % 500, 10 + number / 500);
}

int numberOf(const QString &code)
{
    return code.mid(1).toInt();
}

// Thumbnails for the articles of rows [first, end), each its own picture, answered after
// `delaySeconds`.
void servePictures(const HttpFixture &http, QJsonArray &routes, int first, int end, double delaySeconds)
{
    for (int n = first; n < end; ++n) {
        const QString code = QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
        QImage image(pictureSizeOf(n), QImage::Format_RGB32);
        image.fill(QColor(200, 90, 30));
        image.save(http.folder() + u'/' + code + QStringLiteral(".jpg"), "JPG");
        QJsonObject route = HttpFixture::route(QStringLiteral("/TrestalIMG/") + code + QStringLiteral("/thumb.jpg"));
        route.insert(QStringLiteral("body_file"), code + QStringLiteral(".jpg"));
        route.insert(QStringLiteral("delay"), delaySeconds);
        routes.append(route);
    }
}

// Each row in sight that shows a thumbnail shows its own article's: its file lies in that
// article's folder and is the picture served for that article.
void verifyOwnPictures(const CatalogueFixture &f, int *thumbnailsSeen)
{
    TableView *table = f.catalogue()->table();
    for (int index : table->renderedRows()) {
        for (DisplayObject *child : table->renderedRow(index)->children()) {
            auto *picture = qobject_cast<ImageObject *>(child);
            if (!picture || !picture->sourcePath().contains(QStringLiteral("/Images/")))
                continue;
            const QString code = f.catalogue()->search().articleAt(f.data(), index)->codic_article;
            QVERIFY2(picture->sourcePath().endsWith(QStringLiteral("/Images/") + code + QStringLiteral("/thumb.jpg")),
                     qPrintable(picture->sourcePath()));
            QCOMPARE(picture->naturalSize().toSize(), pictureSizeOf(numberOf(code)));
            ++*thumbnailsSeen;
        }
    }
}

} // namespace

class TestCatalogueThumbnails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenAtATimeAndOneReloadAfterTheLastArrival()
    {
        HttpFixture http;
        QVERIFY2(http.start(), qPrintable(http.errorString()));
        http.setRoutes(thumbnailRoutes(http, 40, 1.0));
        CatalogueFixture f(QSize(768, 1024));
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.url = http.url(QStringLiteral("/")).toString();
        QVERIFY(f.addArticles(40));
        f.readArticles();
        f.open();
        const int firstSight = imagesInSight(f).articles;
        QVERIFY(firstSight < ThumbnailCache::maxInFlight);
        // Scrolled on while those travel: only the first rows up to ten are asked for.
        f.catalogue()->table()->scrollToIndex(firstSight);
        f.harness.advance(10);
        const int secondSight = imagesInSight(f).articles;
        QCOMPARE(f.catalogue()->thumbnails()->inFlightCount(), ThumbnailCache::maxInFlight);

        QVERIFY(QTest::qWaitFor([&] { return f.catalogue()->thumbnails()->inFlightCount() == 0; }, 20000));
        QCOMPARE(http.requests().size(), ThumbnailCache::maxInFlight);
        QCOMPARE(imagesInSight(f).thumbnails, 0);
        // One reload, half a second after the last arrival; it asks for the rest in sight.
        f.harness.advance(499);
        QCOMPARE(imagesInSight(f).thumbnails, 0);
        f.harness.advance(1);
        QCOMPARE(imagesInSight(f).thumbnails, ThumbnailCache::maxInFlight - firstSight);
        const int asked = ThumbnailCache::maxInFlight + secondSight - (ThumbnailCache::maxInFlight - firstSight);
        QVERIFY(QTest::qWaitFor([&] { return http.requests().size() == asked; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return f.catalogue()->thumbnails()->inFlightCount() == 0; }, 20000));
        f.harness.advance(500);
        QCOMPARE(imagesInSight(f).thumbnails, secondSight);
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-thumbnails")));
    }

    // A fling over 20,000 articles, every page loaded: never more than ten thumbnails travel at
    // once, neither in the cache nor at the server, and when they have come each row in sight
    // shows its own article's picture.
    void aFastScrollOverTwentyThousandRows()
    {
        constexpr int articles = 20000;
        constexpr int jump = 1999;
        HttpFixture http;
        QVERIFY2(http.start(), qPrintable(http.errorString()));
        QJsonArray routes;
        for (int row = 0; row < articles; row += jump)
            servePictures(http, routes, row + 1, std::min(articles + 1, row + 30), 0.05);
        servePictures(http, routes, articles - 30, articles + 1, 0.05);
        http.setRoutes(routes);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.url = http.url(QStringLiteral("/")).toString();
        f.holdArticles(articles);
        f.open();
        TableView *table = f.catalogue()->table();
        while (f.rows().loadMore)
            f.catalogue()->loadMore();
        QCOMPARE(f.rows().articles, articles);

        ThumbnailCache &cache = *f.catalogue()->thumbnails();
        int mostInFlight = 0;
        const auto frame = [&] {
            f.harness.advance(16);
            QCoreApplication::processEvents(); // arrivals land between frames, as on a device
            mostInFlight = std::max({mostInFlight, cache.inFlightCount(), cache.runningCount()});
        };
        for (int row = 0; row < articles; row += jump) {
            table->scrollToIndex(row);
            frame();
        }
        table->scrollToIndex(articles - 1);
        for (int step = 0; step < 400 && (cache.runningCount() > 0 || f.catalogue()->refreshTimer() != 0); ++step) {
            // The next arrival, if any runs, then a frame.
            const int running = cache.runningCount();
            static_cast<void>(QTest::qWaitFor([&] { return running == 0 || cache.runningCount() < running; }, 5000));
            frame();
        }
        f.harness.advance(500); // the reload after the last arrival; it may ask for more
        QVERIFY(QTest::qWaitFor(
            [&] {
                frame();
                return cache.runningCount() == 0 && f.catalogue()->refreshTimer() == 0;
            },
            20000));

        QVERIFY(mostInFlight <= ThumbnailCache::maxInFlight);
        int mostAtServer = 0;
        for (const RecordedHttpRequest &request : http.requests())
            mostAtServer = std::max(mostAtServer, request.inFlight);
        QVERIFY(mostAtServer >= 1);
        QVERIFY2(mostAtServer <= ThumbnailCache::maxInFlight, qPrintable(QString::number(mostAtServer)));
        int thumbnailsSeen = 0;
        verifyOwnPictures(f, &thumbnailsSeen);
        QVERIFY(thumbnailsSeen > 0);
        QVERIFY(f.harness.alerts().shown().isEmpty());
    }

    // A server that takes the requests and never answers: the rows keep their placeholders, the
    // user hears nothing of it, the transfers are given up on the clock, and the catalogue
    // entered again asks once more, ten at a time.
    void aServerThatNeverAnswers()
    {
        HttpFixture http;
        QVERIFY2(http.start(), qPrintable(http.errorString()));
        QJsonArray routes;
        servePictures(http, routes, 1, 41, 3600);
        http.setRoutes(routes);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.url = http.url(QStringLiteral("/")).toString();
        QVERIFY(f.addArticles(40));
        f.readArticles();
        f.open();
        const auto scrollThrough = [&f] {
            for (int row = 0; row < 40; row += 4) {
                f.catalogue()->table()->scrollToIndex(row);
                f.harness.advance(16);
            }
        };
        scrollThrough();
        ThumbnailCache &cache = *f.catalogue()->thumbnails();
        QCOMPARE(cache.runningCount(), ThumbnailCache::maxInFlight);
        QVERIFY(QTest::qWaitFor([&http] { return !http.requests().isEmpty(); }, 10000));

        f.harness.advance(ThumbnailCache::fetchTimeoutMs);
        QCOMPARE(cache.runningCount(), 0);
        QCOMPARE(imagesInSight(f).thumbnails, 0);
        QVERIFY(f.harness.alerts().shown().isEmpty());

        // Left for the home and entered again (a new scene, a new cache): asked once more.
        f.harness.open(SceneNames::home);
        f.open();
        scrollThrough();
        QCOMPARE(f.catalogue()->thumbnails()->runningCount(), ThumbnailCache::maxInFlight);
        QVERIFY(f.harness.alerts().shown().isEmpty());
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-no-answer")));
    }
};

QTEST_MAIN(TestCatalogueThumbnails)
#include "tst_catalogue_thumbnails.moc"
