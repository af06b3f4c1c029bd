// ctest-label: net
// The catalogue fetching the thumbnails of the rows in sight from a loopback server: ten at a
// time, one reload half a second after the last arrival, which asks for the rest.
#include "app/article_thumbnails.h"
#include "engine/display/image_object.h"
#include "sync/thumbnail_cache.h"

#include "catalogue_fixture.h"
#include "http_fixture.h"

#include <QImage>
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
        QVERIFY(f.harness.saveScreen(SceneNames::catalogo + QStringLiteral("-thumbnails")));
    }
};

QTEST_MAIN(TestCatalogueThumbnails)
#include "tst_catalogue_thumbnails.moc"
