// ctest-label: net
// The promotions list's pictures from a loopback image server: a fetched thumbnail shows at
// the redraw that follows its arrival, and one the server does not have keeps the placeholder
// and is not asked for again.
#include "engine/display/image_object.h"

#include "http_fixture.h"
#include "http_settled.h"
#include "promo_fixture.h"

#include <QImage>

namespace {

// The picture a candidate's row shows now.
QString pictureOf(const PromoFixture &f, int candidate)
{
    // Rows are drawn on demand, so a candidate without a rendered row gives an empty path, as does
    // a row without a picture. The first image among the row's direct children is the one taken.
    TableRow *row = f.scene()->table()->renderedRow(f.scene()->rowOfCandidate(candidate));
    if (!row)
        return {};
    for (DisplayObject *child : row->children()) {
        if (auto *picture = qobject_cast<ImageObject *>(child))
            return picture->sourcePath();
    }
    return {};
}

} // namespace

class TestPromoThumbnails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchedOnceAndShownAtTheNextRedraw()
    {
        HttpFixture http;
        QVERIFY2(http.start(), qPrintable(http.errorString()));
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 200));
        image.save(http.folder() + QStringLiteral("/thumb.jpg"), "JPG");
        QJsonObject found = HttpFixture::route(QStringLiteral("/TrestalIMG/A1/thumb.jpg"));
        found.insert(QStringLiteral("body_file"), QStringLiteral("thumb.jpg"));
        // A1 is answered with the file just written and A2 with a 404, so one run covers both
        // outcomes.
        http.setRoutes({found, HttpFixture::route(QStringLiteral("/TrestalIMG/A2/thumb.jpg"), 404)});

        PromoFixture f;
        // Set before the scene opens, since drawing the rows is what starts the requests.
        f.state().settings.url = http.url(QStringLiteral("/")).toString();
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Mineral water"), 0.6);
        f.addArticle(QStringLiteral("A2"), QStringLiteral("Sparkling water"), 0.7);
        f.addPromotion(QStringLiteral("PR1"), QStringLiteral("Water"), QDate(2026, 3, 1), QDate(2026, 3, 31));
        f.addRow(QStringLiteral("PR1"), 1, {"O", "P", "A1", 6, false, 0, {}});
        f.addRow(QStringLiteral("PR1"), 1, {"O", "P", "A2", 6, false, 0, {}});
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        const QString placeholder = pictureOf(f, 0);
        QVERIFY(placeholder.endsWith(QStringLiteral("images/no_image.jpg")));

        // The requests travel in real time, so they are waited for, up to 20 seconds. The redraw
        // runs on the harness's clock and comes only with the `advance` below, after both answers
        // are in.
        QVERIFY(QTest::qWaitFor([&] { return http.requests().size() == 2; }, 20000));
        QTRY_VERIFY(httpRequestsSettled()); // both answers handled
        f.harness->advance(ThumbnailRefresh::refreshMs);
        QVERIFY(pictureOf(f, 0).endsWith(QStringLiteral("Images/A1/thumb.jpg")));
        QCOMPARE(pictureOf(f, 1), placeholder);
        f.scene()->redraw();
        QTRY_VERIFY(httpRequestsSettled());
        // Still two after another redraw: neither the picture already fetched nor the one answered
        // with 404 was requested again.
        QCOMPARE(http.requests().size(), 2);
        QVERIFY(f.harness->saveScreen(SceneNames::promotionSelector + QStringLiteral("-thumbnails")));
    }
};

QTEST_MAIN(TestPromoThumbnails)
#include "tst_promo_thumbnails.moc"
