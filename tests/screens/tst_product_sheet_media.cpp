// ctest-label: screen
// The product sheet's media strip: its tiles, what a tap on each opens (the image viewer, the
// video player or the system's player, the PDF view), the sheet's synchronisation with the image
// server, and the alerts for files that cannot be shown.
#include "engine/testing/recording_opener.h"
#include "engine/widgets/pdf_view.h"
#include "modules/scene_params/image_viewer_params.h"
#include "screens/catalogue/image_viewer.h"
#include "screens/catalogue/media_preview.h"
#include "screens/catalogue/media_strip.h"

#include "http_fixture.h"
#include "jpeg_bytes.h"
#include "product_sheet_fixture.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Tests also spell this code out in literals such as "Images/A1/2.jpg", "A1.jpg" and the served
// folder, so a new value has to be carried into those as well.
const QString code = QStringLiteral("A1");

// Draws one line of text on a writer's first page and never asks for a second, so the result is a
// real PDF of exactly one page; aDocumentOpensInThePdfView counts on that.
QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("Data sheet"));
    // Ending the painter finishes the document inside the buffer. The writer's own destructor
    // would run only after the return value has been made, too late for the tail of the file to be
    // in it.
    painter.end();
    return bytes;
}

// A null strip gives the same empty list as a strip without tiles, so tests that expect tiles
// check the pointer first.
QStringList tileFiles(const MediaStrip *strip)
{
    QStringList files;
    if (strip) {
        for (const MediaStrip::Tile &tile : strip->tiles())
            files.append(tile.file);
    }
    return files;
}

} // namespace

// Each test builds its own fixture, so no folder, alert or setting passes from one to the next.
// The usual path is openWith to fill the folder and show the strip, touchTile to act on one tile,
// then a look at what came of it: the overlay scene, the alerts, the recorded system calls or the
// sheet's preview.
class TestProductSheetMedia : public QObject
{
    Q_OBJECT

private:
    // The sheet of A1 with its folder holding `files`, the strip in sight.
    static MediaStrip *openWith(ProductSheetFixture &fixture, const QMap<QString, QByteArray> &files)
    {
        if (!fixture.addArticle(code))
            return nullptr;
        // The map hands the files over sorted by name, whatever order a test lists them in:
        // "2.jpg" is written before "A1.jpg". The order of writing therefore says nothing about
        // the order of the tiles.
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            fixture.addMediaFile(code, file.key(), file.value());
        ProductSheetScene *sheet = fixture.openSheet(code);
        if (!sheet)
            return nullptr;
        // The strip sits in the row "recursos", which is scrolled to the top and left to settle
        // before the strip is asked for; touches sent to the stage need it in sight.
        sheet->table()->scrollToIndex(int(fixture.rowIds().indexOf(QStringLiteral("recursos"))), 0);
        fixture.harness.settle();
        return sheet->mediaStrip();
    }
    // The centre of a tile on the stage, the strip scrolled to bring it into sight.
    static QPointF tileCentre(MediaStrip *strip, const QString &file)
    {
        for (const MediaStrip::Tile &tile : strip->tiles()) {
            if (tile.file != file)
                continue;
            // The offset puts the tile's left edge one gap from the strip's edge. The first tile
            // starts at tileGap, so its offset is 0; the second starts at 2 * tileGap + tileSide,
            // so the content moves left by tileGap + tileSide.
            strip->scrollTo(QPointF(MediaStrip::tileGap - tile.rect.left(), 0));
            // Mapped only after the scroll, because the scene position of a tile depends on where
            // the content now lies.
            return strip->content().mapToScene(tile.rect.center());
        }
        // A name without a tile gives the point (0, 0), so callers must name a file that the strip
        // shows.
        return {};
    }
    // A touch on a tile that moves `travel` units sideways before it ends.
    static void touchTile(const ProductSheetFixture &fixture, MediaStrip *strip, const QString &file, double travel = 0)
    {
        const QPointF start = tileCentre(strip, file);
        fixture.harness.touch(TouchPhase::Began, start);
        // A still tap sends no Moved phase at all, only Began and Ended at the same point. A
        // negative travel drags to the left.
        if (travel != 0)
            fixture.harness.touch(TouchPhase::Moved, start + QPointF(travel, 0));
        fixture.harness.touch(TouchPhase::Ended, start + QPointF(travel, 0));
        fixture.harness.settle();
    }
    static QStringList alertMessages(const ProductSheetFixture &fixture)
    {
        return fixture.harness.alerts().shownMessages();
    }

private Q_SLOTS:
    // Every file but the thumbnails is a tile, the main picture too, in the folder's order.
    void tilesOfTheFolder()
    {
        ProductSheetFixture fixture;
        MediaStrip *strip = openWith(fixture,
                                     {{"A1.jpg", jpegBytes(QSize(200, 150), Qt::darkGreen)},
                                      {"2.jpg", jpegBytes(QSize(200, 150), Qt::darkBlue)},
                                      {"clip.mov", "not a video"},
                                      {"manual.pdf", pdfBytes()},
                                      {"notes.txt", "plain text"},
                                      {"thumb.jpg", jpegBytes(QSize(200, 150), Qt::red)},
                                      {"thumb_temp.jpg", jpegBytes(QSize(200, 150), Qt::red)}});
        QVERIFY(strip);
        QCOMPARE(tileFiles(strip), (QStringList{"2.jpg", "A1.jpg", "clip.mov", "manual.pdf", "notes.txt"}));
        const QStringList texts = fixture.harness.texts();
        // A list's contains() compares whole entries, so this asks for a video caption without its
        // extension, while the unreadable file below keeps its full name.
        QVERIFY(texts.contains(QStringLiteral("clip")));
        // A file that is no picture says which it is on the no-image picture.
        QVERIFY(texts.contains(QStringLiteral("notes.txt")));
        // Index 4 is notes.txt, the last name in the order compared above.
        QCOMPARE(strip->tiles().at(4).readable, false);
        QCOMPARE(strip->tiles().at(0).rect.left(), MediaStrip::tileGap);
        QCOMPARE(strip->tiles().at(1).rect.left(), 2 * MediaStrip::tileGap + MediaStrip::tileSide);
    }

    void noFolderNoTiles()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(code));
        ProductSheetScene *sheet = fixture.openSheet(code);
        QVERIFY(sheet);
        // The folder goes after the sheet has opened, and the table's reload then has to cope with
        // its absence.
        QDir(fixture.harness.engine().directories().filePath(Directories::Base::Temporary, "Images/A1"))
            .removeRecursively();
        sheet->table()->reloadData();
        QVERIFY(tileFiles(sheet->mediaStrip()).isEmpty());
    }

    // A tap that wanders less than a third of a tile sideways opens the picture in the viewer.
    void aTapOpensAPicture_data()
    {
        // The limit of a third of a tile lies between the 30 and 40 used here, which holds for a
        // side of more than 90 and up to 120 units. The figures don't follow MediaStrip::tileSide,
        // so another tile size may need other rows.
        QTest::addColumn<double>("travel");
        QTest::addColumn<bool>("opens");
        QTest::newRow("still") << 0.0 << true;
        QTest::newRow("30 units sideways") << 30.0 << true;
        QTest::newRow("40 units sideways: a drag") << 40.0 << false;
        QTest::newRow("40 units back: a drag") << -40.0 << false;
    }
    void aTapOpensAPicture()
    {
        QFETCH(double, travel);
        QFETCH(bool, opens);
        ProductSheetFixture fixture;
        MediaStrip *strip = openWith(
            fixture,
            {{"2.jpg", jpegBytes(QSize(200, 150), Qt::darkBlue)}, {"3.jpg", jpegBytes(QSize(200, 150), Qt::gray)}});
        QVERIFY(strip);
        touchTile(fixture, strip, QStringLiteral("2.jpg"), travel);
        // touchTile has already let the stage settle, so an overlay caused by the drag would be
        // there by now.
        if (!opens) {
            QVERIFY(fixture.harness.scenes().overlayName().isEmpty());
            return;
        }
        QCOMPARE(fixture.harness.scenes().overlayName(), SceneNames::imageViewer);
        auto *viewer = dynamic_cast<ImageViewer *>(fixture.harness.scenes().overlay());
        QVERIFY(viewer);
        // Only the end of the path is compared, since the folder above Images depends on the
        // fixture's directories.
        QVERIFY(viewer->picturePath().endsWith(QStringLiteral("Images/A1/2.jpg")));
        QVERIFY(fixture.state().overlayShown);
    }

    // The name ends in .jpg but the bytes are HTML, so the refusal has to come from the content.
    // Comparing the whole list also proves that just one alert was shown.
    void aFileThatIsNoPictureIsSaidSo()
    {
        ProductSheetFixture fixture;
        MediaStrip *strip = openWith(fixture, {{"broken.jpg", "<html>not a picture</html>"}});
        QVERIFY(strip);
        touchTile(fixture, strip, QStringLiteral("broken.jpg"));
        QVERIFY(fixture.harness.scenes().overlayName().isEmpty());
        QCOMPARE(alertMessages(fixture), QStringList{"This file is not a picture that can be shown."});
    }

    // A video this platform cannot play goes to the system's player; when that refuses too,
    // the user is told. (Whether a real video plays depends on the machine's codecs.)
    void aVideoThatCannotBePlayed_data()
    {
        QTest::addColumn<bool>("systemOpens");
        QTest::newRow("the system's player takes it") << true;
        QTest::newRow("nothing can play it") << false;
    }
    void aVideoThatCannotBePlayed()
    {
        QFETCH(bool, systemOpens);
        ProductSheetFixture fixture;
        // Set before the tap, because this is the answer the recording opener gives when the video
        // is handed to it.
        fixture.harness.engine().recordingOpener().result = systemOpens;
        // The extension makes it a video, while 4096 equal letters are nothing a codec could
        // decode, so playing fails whatever the machine has installed.
        MediaStrip *strip = openWith(fixture, {{"clip.mp4", QByteArray(4096, 'x')}});
        QVERIFY(strip);
        touchTile(fixture, strip, QStringLiteral("clip.mp4"));
        // Has to stay a reference: the wait below watches the opener's own list grow, and a copy
        // taken here would remain empty.
        const QList<QUrl> &opened = fixture.harness.engine().recordingOpener().opened;
        // The player reports its failure through the event loop, some time after the tap, hence a
        // wait rather than a direct check.
        QVERIFY(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 20000));
        QVERIFY(opened.first().toLocalFile().endsWith(QStringLiteral("Images/A1/clip.mp4")));
        QVERIFY(!fixture.sheet()->mediaPreview());
        QCOMPARE(alertMessages(fixture),
                 systemOpens ? QStringList{} : QStringList{"This video cannot be played on this device."});
    }

    void aDocumentOpensInThePdfView()
    {
        ProductSheetFixture fixture;
        MediaStrip *strip = openWith(fixture, {{"manual.pdf", pdfBytes()}});
        QVERIFY(strip);
        touchTile(fixture, strip, QStringLiteral("manual.pdf"));
        MediaPreview *preview = fixture.sheet()->mediaPreview();
        QVERIFY(preview);
        // The cast gives null for any other kind of view, so the check below it proves that the
        // preview chose the PDF view.
        auto *document = dynamic_cast<PdfView *>(preview->view());
        QVERIFY(document);
        QCOMPARE(document->pageCount(), 1);
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("manual.pdf")));
        // The copy the viewer reads, in the temporary folder's root.
        QVERIFY(
            QFile::exists(fixture.harness.engine().directories().filePath(Directories::Base::Temporary, "manual.pdf")));
        QVERIFY(fixture.tapNamed(QStringLiteral("mediaPreviewBack")));
        // Two separate things must be gone: the sheet's pointer to the preview and the named item
        // on the stage.
        QVERIFY(!fixture.sheet()->mediaPreview());
        QVERIFY(!fixture.shows(QStringLiteral("mediaPreview")));
    }

    // The bytes begin like a PDF but hold no objects or pages, so it is the loading that fails,
    // and no half-open preview may stay on the sheet.
    void aBrokenDocumentIsSaidSo()
    {
        ProductSheetFixture fixture;
        MediaStrip *strip = openWith(fixture, {{"manual.pdf", "%PDF-1.4 but nothing more"}});
        QVERIFY(strip);
        touchTile(fixture, strip, QStringLiteral("manual.pdf"));
        QVERIFY(!fixture.sheet()->mediaPreview());
        QCOMPARE(alertMessages(fixture), QStringList{"This document cannot be opened."});
    }

    // In the desktop simulator the system opens the copy.
    void aDocumentInTheSimulator()
    {
        ProductSheetFixture fixture;
        fixture.state().systemIsSimulator = true;
        MediaStrip *strip = openWith(fixture, {{"manual.pdf", pdfBytes()}});
        QVERIFY(strip);
        touchTile(fixture, strip, QStringLiteral("manual.pdf"));
        // The whole list is compared: the system is called exactly once, and with the copy in the
        // temporary folder. A video, by contrast, is handed over from Images/A1 itself.
        QCOMPARE(fixture.harness.engine().recordingOpener().opened,
                 QList<QUrl>{QUrl::fromLocalFile(
                     fixture.harness.engine().directories().filePath(Directories::Base::Temporary, "manual.pdf"))});
        QVERIFY(!fixture.sheet()->mediaPreview());
    }

    // The sheet's opening brings the folder in step with the server and draws the strip anew;
    // the busy indicator goes a second after the last reply.
    void theSheetSynchronisesItsFolder()
    {
        QTemporaryDir served;
        const QString folder = served.path() + QStringLiteral("/TrestalIMG/A1/");
        QDir().mkpath(folder);
        QFile list(folder + QStringLiteral("content.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // Each line is a file name and a number, parted by a semicolon. The third name leads out
        // of the folder and must not become a tile, as the list awaited below has only the first
        // two.
        list.write("2.jpg;1700000000\nguide.pdf;1700000000\n../escape.jpg;1\n");
        list.close();
        // Both entries deduce to a pair of const char pointer and QByteArray, which lets names of
        // different length share one initializer list. Each QFile closes at the end of its turn,
        // so the bytes are on disk before the server starts.
        for (const auto &[name, bytes] :
             {std::pair{"2.jpg", jpegBytes(QSize(200, 150), Qt::darkCyan)}, std::pair{"guide.pdf", pdfBytes()}}) {
            QFile file(folder + QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Declared before the product sheet's fixture and so destroyed after it, which keeps the
        // server alive for as long as the sheet may still be asking.
        HttpFixture http;
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));

        ProductSheetFixture fixture;
        // The address must be set before openWith, since opening the sheet is what starts the
        // synchronisation.
        fixture.state().settings.url = http.url(QStringLiteral("/")).toString();
        MediaStrip *strip = openWith(fixture, {{"old.pdf", pdfBytes()}});
        QVERIFY(strip);
        // No reply has been worked in yet, so the strip still shows the local file. The server's
        // list lacks old.pdf, so it has to disappear later.
        QCOMPARE(tileFiles(strip), QStringList{"old.pdf"});
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Loading")));
        // The wait lets real network events through while advance() moves the harness's own clock.
        // The strip is fetched from the sheet on every turn because it is drawn anew; the pointer
        // from openWith may be out of date by then.
        QVERIFY(QTest::qWaitFor(
            [&] {
                fixture.harness.advance(20);
                return tileFiles(fixture.sheet()->mediaStrip()) == QStringList{"2.jpg", "guide.pdf"};
            },
            20000));
        fixture.harness.advance(1000);
        QVERIFY(!fixture.harness.texts().contains(QStringLiteral("Loading")));
    }

    // Repeats the pictures for each window size that the harness supplies.
    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        ProductSheetFixture fixture(window);
        MediaStrip *strip = openWith(fixture,
                                     {{"A1.jpg", jpegBytes(QSize(400, 400), QColor(120, 90, 40))},
                                      {"2.jpg", jpegBytes(QSize(300, 200), Qt::darkCyan)},
                                      {"presentation.mp4", "video"},
                                      {"data sheet.pdf", pdfBytes()},
                                      {"broken.png", "no picture"}});
        QVERIFY(strip);
        QCOMPARE(strip->tiles().size(), 5);
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-media")));
        // Negative offsets move the content left, here by its whole width, to bring the last tiles
        // into the second picture.
        strip->scrollTo(QPointF(-strip->scrollSize().width(), 0));
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-media-end")));
        // touchTile scrolls the strip by itself, so the tap works from the end position left by
        // the step before.
        touchTile(fixture, strip, QStringLiteral("data sheet.pdf"));
        QVERIFY(fixture.sheet()->mediaPreview());
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-document")));
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below it.
QTEST_MAIN(TestProductSheetMedia)
#include "tst_product_sheet_media.moc"
