/*
 * Checks the readers behind the home screen: the picture chosen for an item, the highlights, the
 * banners under each selection, and whether a category has subcategories. Highlights and banners
 * join a table row with a picture file below the cache directory, so the tests set up both, and a
 * row whose picture is absent drops out of the list. picture() writes the files, banner() adds a
 * row together with its file, and bannerNames() reduces a read to names in order. Queries run
 * against the current tables, so a test can add rows between two reads and expect the second to
 * differ.
 */
#include "data/readers_home.h"

#include "reader_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

using namespace ReaderTestSupport;

class TestReadersHome
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // Builds the path only; the folder may not exist until picture() or mkpath() creates it.
    QString folder(const char *name) const { return QDir(m_fixture->app.cacheDirectory).filePath(QLatin1String(name)); }

    // Writes a small image that really decodes, in the format that the file extension selects. The
    // folder is created first because QImage::save makes none, and a file such as ../x.jpg lands
    // beside the folder instead of in it.
    bool picture(const char *folderName, const QString &file) const
    {
        QDir().mkpath(folder(folderName));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(QDir(folder(folderName)).filePath(file));
    }

    // The picture is saved as the banner's name plus .jpg, and only once the row is in. Without
    // that file the banner would be missing from every selection, and a test about types or order
    // would fail for the wrong reason.
    bool banner(const QString &nom, const QString &tipo, const QVariant &codigo, const QVariant &orden = 1)
    {
        return f().insert(QStringLiteral("DESTACADOS"),
                          {{"NOM", nom}, {"TIPO", tipo}, {"CODIGO", codigo}, {"ORDEN", orden}})
            && picture("destacados", nom + QStringLiteral(".jpg"));
    }

    QStringList bannerNames(BannerSelection selection)
    {
        QStringList names;
        for (const HomeItem &item : HomeReaders::readBanners(f().app, data(), selection))
            names.append(item.nom);
        return names;
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void itemPicture_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // The row's own file name wins over n.jpg, which is there too.
        QTest::newRow("file name first") << "n"
                                         << "pic.png" << QStringList{"pic.png", "n.jpg"} << "pic.png";
        // With no file name the item's name is tried with extensions, .jpg before .png.
        QTest::newRow("name .jpg") << "n"
                                   << "" << QStringList{"n.jpg", "n.png"} << "n.jpg";
        // The upper-case extension also comes before .png, and the path returned keeps its case.
        QTest::newRow("name .JPG") << "n"
                                   << "" << QStringList{"n.JPG", "n.png"} << "n.JPG";
        QTest::newRow("name .png") << "n"
                                   << "" << QStringList{"n.png"} << "n.png";
        QTest::newRow("none") << "n"
                              << "" << QStringList{"other.jpg"} << "";
        // The test body writes bad.jpg as plain text for every row, so the name matches a file and
        // only the decoding fails.
        QTest::newRow("corrupt") << "bad"
                                 << "" << QStringList{} << "";
        // The target exists and decodes, so an empty result can only come from refusing a name
        // that leaves the folder. There is no x.jpg inside highlights for the name lookup to fall
        // back on.
        QTest::newRow("parent folder refused") << "x"
                                               << "../x.jpg" << QStringList{} << "";
        QTest::newRow("sub folder refused") << "b"
                                            << "a/b.jpg" << QStringList{} << "";
    }
    void itemPicture()
    {
        QFETCH(QString, nom);
        QFETCH(QString, filename);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        const QString dir = folder("highlights");
        for (const QString &file : files)
            QVERIFY(picture("highlights", file));
        // Pictures the refused names would reach, and one that does not decode.
        QVERIFY(picture("highlights", QStringLiteral("../x.jpg")));
        // QImage::save does not create the sub folder, nor does picture() for a path inside the
        // file name, so it has to exist first.
        QDir(dir).mkpath(QStringLiteral("a"));
        QVERIFY(picture("highlights", QStringLiteral("a/b.jpg")));
        QFile corrupt(QDir(dir).filePath(QStringLiteral("bad.jpg")));
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("not a picture at all");
        corrupt.close();

        const QString found = HomeReaders::itemImage(dir, nom, filename);
        // A hit is returned as a full path inside the folder, a miss as an empty string.
        QCOMPARE(found, expected.isEmpty() ? QString() : QDir(dir).filePath(expected));
    }

    // What counts as decoding, for a JPEG the check reads at a reduced size: one cut before its
    // picture data draws nothing; one cut within it decodes, greyed where the bytes end, as it
    // is drawn.
    void aPictureIsCheckedPastItsHeader_data()
    {
        QTest::addColumn<bool>("beforeTheScan");
        QTest::addColumn<bool>("listed");
        QTest::newRow("cut before the picture data") << true << false;
        QTest::newRow("cut within the picture data") << false << true;
    }
    void aPictureIsCheckedPastItsHeader()
    {
        QFETCH(bool, beforeTheScan);
        QFETCH(bool, listed);
        QImage image(640, 384, QImage::Format_RGB32);
        // Varied pixels keep the compressed picture data long, so that a cut halfway through it
        // leaves a real part on both sides.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPG"));
        // FF DA is the JPEG start-of-scan marker: what precedes it is headers and tables, what
        // follows is picture data.
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        // indexOf gives -1 when nothing is found, and left(-1) would keep the whole file and spoil
        // the first case.
        QVERIFY(scan > 0);
        const QString dir = folder("highlights");
        QDir().mkpath(dir);
        QFile cut(QDir(dir).filePath(QStringLiteral("cut.jpg")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The first case keeps only the bytes before the marker. The second ends midway between
        // marker and file end: with a marker at 600 in 20600 bytes it would keep 10600.
        cut.write(bytes.left(beforeTheScan ? scan : (scan + bytes.size()) / 2));
        // Closing flushes the buffered bytes, so the reader sees the file at its full cut length.
        cut.close();

        QCOMPARE(HomeReaders::itemImage(dir, QStringLiteral("cut"), QString()), listed ? cut.fileName() : QString());
    }

    void highlightsFollowTheirOrderThenTheName()
    {
        // b and a share ORDEN 2 and are inserted in reverse, so the name has to break the tie; c
        // leads with ORDEN 1.
        QVERIFY(f().insert(QStringLiteral("HIGHLIGHTS"), {{"NOM", "b"}, {"TIPO", "SC"}, {"ORDEN", 2}}));
        QVERIFY(f().insert(
            QStringLiteral("HIGHLIGHTS"),
            {{"NOM", "c"}, {"TIPO", "W"}, {"CODIGO", "https://example.com/"}, {"ORDEN", 1}, {"DESCRIPCION", null()}}));
        QVERIFY(f().insert(QStringLiteral("HIGHLIGHTS"), {{"NOM", "a"}, {"TIPO", "F"}, {"ORDEN", 2}}));
        // Its 0 might place it anywhere, but it has no picture and must not be listed at all,
        // hence three items below.
        QVERIFY(f().insert(QStringLiteral("HIGHLIGHTS"), {{"NOM", "gone"}, {"TIPO", "F"}, {"ORDEN", 0}}));
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            QVERIFY(picture("highlights", QString::fromLatin1(name)));

        const QList<HomeItem> items = HomeReaders::readHighlights(f().app, data());
        QVERIFY(f().app.existHighlights);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].nom, "c");
        QCOMPARE(items[0].codigo, "https://example.com/");
        QCOMPARE(items[0].descripcion, "");
        QCOMPARE(items[1].nom, "a");
        QCOMPARE(items[2].nom, "b");
    }

    void highlightsOfAnOlderPackageWithoutOrderGoByName()
    {
        QVERIFY(f().run(QStringLiteral("DROP TABLE HIGHLIGHTS")));
        // The new table also lacks the description and file name columns, so the reader has to
        // cope with each of them being absent; filename then reads as empty.
        QVERIFY(f().run(QStringLiteral("CREATE TABLE HIGHLIGHTS (id int, NOM nvarchar(50), TIPO nvarchar(2), "
                                       "CODIGO nvarchar(50))")));
        QVERIFY(f().insert(QStringLiteral("HIGHLIGHTS"), {{"NOM", "z"}, {"TIPO", "SC"}}));
        QVERIFY(f().insert(QStringLiteral("HIGHLIGHTS"), {{"NOM", "m"}, {"TIPO", "SC"}}));
        QVERIFY(picture("highlights", QStringLiteral("z.jpg")));
        QVERIFY(picture("highlights", QStringLiteral("m.png")));

        const QList<HomeItem> items = HomeReaders::readHighlights(f().app, data());
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].nom, "m");
        QCOMPARE(items[1].nom, "z");
        QCOMPARE(items[1].filename, "");
    }

    // The flag in the app state must agree with the list: no items, no highlights.
    void noHighlightsMeansNone()
    {
        QVERIFY(HomeReaders::readHighlights(f().app, data()).isEmpty());
        QVERIFY(!f().app.existHighlights);
    }

    void bannersWithoutOrderComeLastAndTheTableStaysAsSent()
    {
        // Null and 0 both mean no order and rank behind 1 and 2. Among themselves these two go by
        // name, as do the two banners that share order 2.
        QVERIFY(banner(QStringLiteral("a-null"), QStringLiteral("SC"), {}, null()));
        QVERIFY(banner(QStringLiteral("b-zero"), QStringLiteral("SC"), {}, 0));
        QVERIFY(banner(QStringLiteral("z-first"), QStringLiteral("SC"), {}, 1));
        QVERIFY(banner(QStringLiteral("d-second"), QStringLiteral("SC"), {}, 2));
        QVERIFY(banner(QStringLiteral("c-second"), QStringLiteral("SC"), {}, 2));

        QCOMPARE(bannerNames(BannerSelection::All),
                 (QStringList{"z-first", "c-second", "d-second", "a-null", "b-zero"}));
        // The ranking must happen in the read alone: the null and the 0 are still in the table
        // afterwards.
        QCOMPARE(f().scalar(QStringLiteral("SELECT COUNT(*) FROM DESTACADOS WHERE ORDEN IS NULL OR ORDEN = 0")).toInt(),
                 2);
    }

    void selectionByArticles_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<bool>("withArticles");
        QTest::addColumn<bool>("withHabitual");
        // For W any code is enough in both selections; no article has to match it.
        QTest::newRow("W with a code") << "W" << QVariant("https://example.com/") << true << true;
        QTest::newRow("W without") << "W" << QVariant() << false << false;
        QTest::newRow("SC never") << "SC" << QVariant("x") << false << false;
        QTest::newRow("F of a category an article is in") << "F" << QVariant("C1") << true << true;
        // C2 holds only article A2, which has no row in ESTADISTIQUES, so the banner has articles
        // but no habitual ones.
        QTest::newRow("F of a category only another is in") << "F" << QVariant("C2") << true << false;
        QTest::newRow("F of an unknown category") << "F" << QVariant("C9") << false << false;
        // The code is compared literally. Used as a LIKE pattern, % would match every article's
        // category.
        QTest::newRow("F with a pattern code") << "F" << QVariant("%") << false << false;
        QTest::newRow("T of a tag") << "T" << QVariant("oferta") << true << true;
        QTest::newRow("T with a pattern code") << "T" << QVariant("_") << false << false;
        QTest::newRow("A of an article") << "A" << QVariant("A2") << true << false;
        QTest::newRow("A of none") << "A" << QVariant("A9") << false << false;
        QTest::newRow("P of a supplier") << "P" << QVariant("P001") << true << true;
        QTest::newRow("M of a brand with articles") << "M" << QVariant("Marca") << true << true;
        QTest::newRow("M of a brand without") << "M" << QVariant("Otra") << false << false;
    }
    void selectionByArticles()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariant, codigo);
        QFETCH(bool, withArticles);
        QFETCH(bool, withHabitual);
        QVERIFY(f().insert(QStringLiteral("Categorias"), {{"codigo", "C1"}}));
        QVERIFY(f().insert(QStringLiteral("Categorias"), {{"codigo", "C2"}}));
        // A category with this very code exists, so the pattern row is refused for want of
        // articles and not because the category is unknown.
        QVERIFY(f().insert(QStringLiteral("Categorias"), {{"codigo", "%"}}));
        // A1 keeps its category and tag between semicolons while A2 below has a bare C2; the match
        // has to work for both forms.
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A1"},
                            {"idcategoria", ";C1;"},
                            {"tag", ";oferta;"},
                            {"cod_proveidor", "P001"},
                            {"marca", "Marca"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A2"}, {"idcategoria", "C2"}}));
        // This row is what makes A1 habitual, and its absence keeps A2 out of that selection.
        QVERIFY(f().insert(QStringLiteral("ESTADISTIQUES"), {{"codic_article", "A1"}}));
        QVERIFY(banner(QStringLiteral("item"), tipo, codigo));

        QCOMPARE(bannerNames(BannerSelection::WithArticles).contains("item"), withArticles);
        QCOMPARE(bannerNames(BannerSelection::WithHabitualArticles).contains("item"), withHabitual);
        // All ignores the articles, so each banner of the table above shows there, even those with
        // unknown codes.
        QVERIFY(bannerNames(BannerSelection::All).contains("item"));
    }

    // An H banner carries no code; it depends on statistics alone. One article without statistics
    // leaves the list empty, and the same read finds h once a row for A1 exists.
    void habitualBannerNeedsStatistics()
    {
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A1"}}));
        QVERIFY(banner(QStringLiteral("h"), QStringLiteral("H"), {}));
        QVERIFY(bannerNames(BannerSelection::WithArticles).isEmpty());
        QVERIFY(f().insert(QStringLiteral("ESTADISTIQUES"), {{"codic_article", "A1"}}));
        QCOMPARE(bannerNames(BannerSelection::WithArticles), QStringList{"h"});
    }

    void bannerWithoutPictureIsLeftOut()
    {
        QVERIFY(banner(QStringLiteral("shown"), QStringLiteral("SC"), {}));
        // Inserted directly, because banner() would also write the picture whose absence is
        // tested.
        QVERIFY(f().insert(QStringLiteral("DESTACADOS"), {{"NOM", "hidden"}, {"TIPO", "SC"}, {"ORDEN", 1}}));
        QCOMPARE(bannerNames(BannerSelection::All), QStringList{"shown"});
    }

    void subcategories()
    {
        QVERIFY(f().insert(QStringLiteral("Categorias"), {{"codigo", "C1"}}));
        QVERIFY(f().insert(QStringLiteral("Categorias"), {{"codigo", "C11"}, {"proviene", "C1"}}));
        // C11 names C1 in proviene, so C1 has a child. C11 has none, even though its code begins
        // with C1, and % must not act as a pattern that would match the row.
        QVERIFY(HomeReaders::categoryHasSubcategories(f().app, data(), QStringLiteral("C1")));
        QVERIFY(!HomeReaders::categoryHasSubcategories(f().app, data(), QStringLiteral("C11")));
        QVERIFY(!HomeReaders::categoryHasSubcategories(f().app, data(), QStringLiteral("%")));
    }
};

// QImage, unlike QPixmap, works without a GUI application, so the pictures do not call for one.
QTEST_GUILESS_MAIN(TestReadersHome)
#include "tst_readers_home.moc"
