// ctest-label: unit
// The search panel's readers: the two category levels with the children under their parent,
// bound values, the brands in use, the barcode lookup, and the clean-up of categories that no
// article lists (lists without their framing ";" included).
#include "data/readers_categories.h"
#include "data/readers_configuration.h"

#include "reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;

// Qt Test runs init() and cleanup() around every slot, and around each data row of a data-driven
// one, so each test inserts the rows it needs itself.
class TestReadersCategories
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

    QStringList codes(const QList<CategoryEntry> &entries)
    {
        // Two leading spaces mark a child, so one comparison checks level as well as order: AGU
        // under BEB becomes "  AGU".
        QStringList result;
        for (const CategoryEntry &entry : entries)
            result << (entry.isChild ? QStringLiteral("  ") : QString()) + entry.code;
        return result;
    }

    void addCategories()
    {
        // The rows go in out of their display order (BEB with 2 before ACE with 1, REF before
        // AGU), so an unsorted read fails the tests that order by orden. The blanks around Bebidas
        // serve the trimming check in tilesAndChildren(), and O'K is both a code and a parent, so
        // its quote is tried in either role.
        for (const auto &[code, description, parent, order] :
             QList<std::tuple<const char *, const char *, const char *, int>>{{"BEB", " Bebidas ", "", 2},
                                                                              {"ACE", "Aceites", "", 1},
                                                                              {"REF", "Refrescos", "BEB", 2},
                                                                              {"AGU", "Aguas", "BEB", 1},
                                                                              {"O'K", "Quote", "", 3},
                                                                              {"Q1", "Under quote", "O'K", 1}})
            QVERIFY(
                f().insert(QStringLiteral("Categorias"),
                           {{"codigo", code}, {"descripcion", description}, {"proviene", parent}, {"Orden", order}}));
    }

private slots:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void childrenFollowTheirParent_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("top level") << ""
                                   << "ORDER BY orden" << QStringList{"ACE", "BEB", "O'K"};
        QTest::newRow("a parent open, ordered by orden")
            << "BEB"
            << "ORDER BY orden" << QStringList{"ACE", "BEB", "  AGU", "  REF", "O'K"};
        // Only the top level changes: BEB now precedes ACE. Its children stay AGU, REF because the
        // test fixes the subcategory order to orden.
        QTest::newRow("by description rank")
            << "BEB"
            << "ORDER BY NumOrdenDescripcion" << QStringList{"BEB", "  AGU", "  REF", "ACE", "O'K"};
        // Pasted into SQL text, this quote would end the string literal early; as a bound value it
        // matches the parent of Q1.
        QTest::newRow("a bound code with a quote") << "O'K"
                                                   << "ORDER BY orden" << QStringList{"ACE", "BEB", "O'K", "  Q1"};
        QTest::newRow("a leaf has nothing under it") << "ACE"
                                                     << "ORDER BY orden" << QStringList{"ACE", "BEB", "O'K"};
    }
    void childrenFollowTheirParent()
    {
        QFETCH(QString, selection);
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        addCategories();
        f().app.settings.ordenCategoria = order;
        f().app.settings.ordenSubcategoria = QStringLiteral("ORDER BY orden");
        QCOMPARE(codes(CategoryReaders::categoryList(f().app, data(), selection)), expected);
    }

    void tilesAndChildren()
    {
        addCategories();
        // An empty parent gives the top level, and BEB gives its children without BEB itself,
        // whereas categoryList() keeps the whole top level around them.
        QCOMPARE(codes(CategoryReaders::categoryTiles(f().app, data(), {})), (QStringList{"ACE", "BEB", "O'K"}));
        QCOMPARE(codes(CategoryReaders::categoryTiles(f().app, data(), QStringLiteral("BEB"))),
                 (QStringList{"  AGU", "  REF"}));
        // BEB is second by orden. value() returns a default entry when the list is shorter, so a
        // missing category fails the comparison instead of reading past the end.
        QCOMPARE(CategoryReaders::categoryList(f().app, data(), {}).value(1).description, QStringLiteral("Bebidas"));
        QVERIFY(CategoryReaders::hasChildren(f().app, data(), QStringLiteral("O'K")));
        QVERIFY(!CategoryReaders::hasChildren(f().app, data(), QStringLiteral("AGU")));
    }

    void brandsInUseOnly()
    {
        QVERIFY(!CategoryReaders::hasBrands(f().app, data()));
        QVERIFY(f().insert(QStringLiteral("MARCAS"), {{"codic", "Z"}, {"descripcio", "Zeta"}}));
        QVERIFY(f().insert(QStringLiteral("MARCAS"), {{"codic", "A"}, {"descripcio", "Alfa"}}));
        // No article carries U, so it must not be listed. Z went in before A, so the expected A, Z
        // checks the sorting too.
        QVERIFY(f().insert(QStringLiteral("MARCAS"), {{"codic", "U"}, {"descripcio", "Unused"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "1"}, {"marca", "Z"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "2"}, {"marca", "A"}}));
        QVERIFY(CategoryReaders::hasBrands(f().app, data()));
        QCOMPARE(codes(CategoryReaders::brandsInUse(f().app, data())), (QStringList{"A", "Z"}));
    }

    void barcodes()
    {
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A1"}, {"barcode", "111"}}));
        QCOMPARE(CategoryReaders::articleCodeForBarcode(f().app, data(), QStringLiteral("111")), QStringLiteral("A1"));
        // BARCODES does not exist until the CREATE below, so the lookups up to here must work from
        // articles alone; an unknown barcode gives an empty string.
        QCOMPARE(CategoryReaders::articleCodeForBarcode(f().app, data(), QStringLiteral("222")), QString());
        QVERIFY(f().run(QStringLiteral("CREATE TABLE BARCODES (BARCODE TEXT, CODIC_ARTICLE TEXT)")));
        QVERIFY(f().insert(QStringLiteral("BARCODES"), {{"BARCODE", "222"}, {"CODIC_ARTICLE", "A1"}}));
        QCOMPARE(CategoryReaders::articleCodeForBarcode(f().app, data(), QStringLiteral("222")), QStringLiteral("A1"));
        // Bound, this text is just a barcode that no row has. As part of the SQL, its OR would
        // hold for every row and return an article.
        QCOMPARE(CategoryReaders::articleCodeForBarcode(f().app, data(), QStringLiteral("' OR 1=1 --")), QString());
    }

    // Categories that an unframed list names are kept; those that no list names go.
    void cleanUpKeepsUnframedLists()
    {
        for (const char *code : {"A", "B", "C", "D", "E"})
            QVERIFY(f().insert(QStringLiteral("Categorias"), {{"codigo", code}, {"proviene", ""}}));
        // This list lacks both outer separators: a search for ";B;" misses in "A;B" but hits once
        // the list is wrapped as ";A;B;". The next row lacks only the closing one.
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "1"}, {"idcategoria", "A;B"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "2"}, {"idcategoria", ";C"}}));
        // A NULL list names no category, and it must not keep D and E from being removed.
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "3"}, {"idcategoria", null()}}));
        readConfiguration(f().app, data());
        QCOMPARE(BoundQuery::texts(f().db(), QStringLiteral("SELECT codigo FROM Categorias ORDER BY codigo"), {},
                                   QStringLiteral("test")),
                 (QStringList{"A", "B", "C"}));
    }
};

QTEST_MAIN(TestReadersCategories)
#include "tst_readers_categories.moc"
