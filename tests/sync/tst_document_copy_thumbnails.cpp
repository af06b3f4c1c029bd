// ctest-label: net
// A document copied into the cart asks the edition for the thumbnails its lines lack, so the
// cart shows them: one request per missing one, none for one already there or for a code that
// names no folder of its own.
#include "../sales/sales_test_support.h"

#include "app/article_thumbnails.h"
#include "sync/document_copy.h"

#include "http_fixture.h"
#include "http_settled.h"

#include <QDir>
#include <QFile>
#include <QImage>

class TestDocumentCopyThumbnails : public QObject
{
    Q_OBJECT

    static void oldLine(SalesTestSupport::SalesFixture &f, int number, const QString &article)
    {
        // The series is left without a value, and the copy below asks for an empty one.
        f.insertRow(QStringLiteral("linventa"),
                    {{QStringLiteral("num_pedido"), 100},
                     {QStringLiteral("serie_pedido"), QString()},
                     {QStringLiteral("Lin_pedido"), number},
                     {QStringLiteral("num_producto"), article},
                     {QStringLiteral("Cantidad"), 1}});
    }

    static void placePicture(const QString &file)
    {
        // QImage::save does not create folders, so the path is made first. A real JPEG is written
        // because the test decodes the fetched file at the end.
        QDir().mkpath(QFileInfo(file).path());
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(file, "JPG"));
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theMissingThumbnailsAreFetched()
    {
        QTemporaryDir served;
        // A slash cannot be part of a folder name and is written as @2, so the article A/2 has the
        // folder A@2@2.
        placePicture(served.filePath(QStringLiteral("TrestalIMG/A@2@2/thumb.jpg")));
        // The server could deliver A1 as well, so a needless request for it would succeed and show
        // up in the count.
        placePicture(served.filePath(QStringLiteral("TrestalIMG/A1/thumb.jpg")));
        HttpFixture http;
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));
        SalesTestSupport::SalesFixture f;
        f.app.settings.url = http.url(QStringLiteral("/")).toString();
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        // The code .. is valid for an article and its line is copied, but as a folder it would
        // mean the parent, so no thumbnail is asked for.
        for (const QString &code : {QStringLiteral("A1"), QStringLiteral("A/2"), QStringLiteral("..")})
            f.addArticle(code, 1);
        oldLine(f, 1, QStringLiteral("A1"));
        oldLine(f, 2, QStringLiteral("A/2"));
        oldLine(f, 3, QStringLiteral(".."));
        // The thumbnail of A1 is there already.
        placePicture(*ArticleThumbnails::articleFolder(f.app.directories, QStringLiteral("A1"))
                     + QStringLiteral("/thumb.jpg"));

        const DocumentCopy::Outcome outcome =
            DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QString(), {}, true});
        QCOMPARE(outcome.copied, 3);

        // The copy returns before the download is done. Waiting this way keeps the event loop
        // running, which the transfer needs, for ten seconds at most.
        QVERIFY(QTest::qWaitFor(
            [&] { return ArticleThumbnails::cachedFile(f.app.directories, QStringLiteral("A/2")).has_value(); },
            10000));
        // The requests are counted once they have all settled, so that a late second one is not
        // missed.
        QTRY_VERIFY(httpRequestsSettled());
        QCOMPARE(http.requests().size(), 1);
        // The path is decoded first, so the comparison holds whether or not the @ was sent
        // encoded.
        QCOMPARE(QUrl::fromPercentEncoding(http.requests().constFirst().path.toUtf8()),
                 QStringLiteral("/TrestalIMG/A@2@2/thumb.jpg"));
        // A file in the cache is not enough: it must load as a picture, which a cut or empty
        // download would not.
        QVERIFY(!QImage(*ArticleThumbnails::cachedFile(f.app.directories, QStringLiteral("A/2"))).isNull());
    }
};

QTEST_GUILESS_MAIN(TestDocumentCopyThumbnails)
#include "tst_document_copy_thumbnails.moc"
