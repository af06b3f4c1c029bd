// An article's variant values: from its product rows (one value per code) or from its groups
// alone, in order, with a placeholder for a dimension without values.
#include "data/readers_variants.h"

#include "reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;

// init() loads the same variant values for every test; a test then adds the article, with or
// without product rows, and calls read(). The two sources must give the same order of values.
class TestReadersVariants
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    void addValue(const char *group, const char *code, int type, int order)
    {
        QVERIFY(f().insert(QStringLiteral("VARIANTES"),
                           {{"CODIGO", QString::fromLatin1(code)},
                            {"DESCRIPCION", QStringLiteral("Value ") + QString::fromLatin1(code)},
                            {"GRUPO_VARIANTE", QString::fromLatin1(group)},
                            {"TIPO", type},
                            {"ORDEN", order}}));
    }
    // The groups are fixed to TALLA and COLOR, so v1 has to be a size code and v2 a colour code
    // that init() has added. Descripcion2 is built from the size, which lets a test see that it
    // came from here.
    void addProductRow(const char *v1, const char *v2, double stock)
    {
        QVERIFY(f().insert(QStringLiteral("VARIANTES_PRODUCTO"),
                           {{"CODIGO", QStringLiteral("A1")},
                            {"VARIANTE1", QString::fromLatin1(v1)},
                            {"VARIANTE2", QString::fromLatin1(v2)},
                            {"Codigo_GrupoVariante1", QStringLiteral("TALLA")},
                            {"Codigo_GrupoVariante2", QStringLiteral("COLOR")},
                            {"Descripcion2", QStringLiteral("Size ") + QString::fromLatin1(v1)},
                            {"STOCK", stock}}));
    }
    // A placeholder is shown as a dash, so it cannot be mistaken for a value with an empty code.
    static QStringList codes(const QList<VariantValue> &values)
    {
        QStringList list;
        for (const VariantValue &value : values)
            list << (value.placeholder ? QStringLiteral("-") : value.CODIGO);
        return list;
    }
    ArticleVariants read() { return VariantReaders::readArticleVariants(f().app, data(), QStringLiteral("A1")); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(startFixture());
        addValue("TALLA", "L", 1, 3);
        addValue("TALLA", "S", 1, 1);
        addValue("TALLA", "M", 1, 2);
        addValue("TALLA", "XS", 1, 1); // ties with S on ORDEN: the code decides
        addValue("COLOR", "AZUL", 2, 2);
        addValue("COLOR", "BLANCO", 2, 1);
        // Belongs to a group the article does not use. With ORDEN 0 it would head the first
        // dimension if values were not filtered by group.
        addValue("OTRO", "Z", 1, 0);
    }
    void cleanup() { endFixture(); }

    void fromTheGroupsAlone()
    {
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", QStringLiteral("A1")},
                            {"variante1", QStringLiteral("TALLA")},
                            {"variante2", QStringLiteral("COLOR")}}));
        const ArticleVariants variants = read();
        QVERIFY(!variants.hasProductRows);
        // S and XS share ORDEN 1 and go by code, then M with 2 and L with 3, although L was
        // inserted first.
        QCOMPARE(codes(variants.dimension1), (QStringList{"S", "XS", "M", "L"}));
        QCOMPARE(codes(variants.dimension2), (QStringList{"BLANCO", "AZUL"}));
        // Both dimensions hold real values, which is what makes a grid.
        QVERIFY(variants.isGrid());
    }

    void fromTheProductRowsOneValuePerCode()
    {
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", QStringLiteral("A1")},
                            {"variante1", QStringLiteral("TALLA")},
                            {"variante2", QStringLiteral("COLOR")}}));
        // Two sizes by two colours give four rows in which each code occurs twice, so each
        // dimension must shrink to two values. M comes first here but not in the result.
        addProductRow("M", "AZUL", 4);
        addProductRow("S", "AZUL", 2);
        addProductRow("M", "BLANCO", 7);
        addProductRow("S", "BLANCO", 1);
        const ArticleVariants variants = read();
        QVERIFY(variants.hasProductRows);
        // L and XS are in the group but in no product row, so they are left out. The order still
        // follows ORDEN in VARIANTES: S with 1, M with 2.
        QCOMPARE(codes(variants.dimension1), (QStringList{"S", "M"}));
        QCOMPARE(codes(variants.dimension2), (QStringList{"BLANCO", "AZUL"}));
        QCOMPARE(variants.dimension1.at(1).DESCRIPCION2, QStringLiteral("Size M"));
        // The rows for M hold 4 and 7; the stock is neither their sum, 11, nor the later value.
        QCOMPARE(variants.dimension1.at(1).STOCK, 4.0); // its first product row
        QCOMPARE(variants.dimension1.at(1).CODIGO_ARTICULO, QStringLiteral("A1"));
    }

    void aDimensionWithoutValuesGetsItsPlaceholder()
    {
        // The article names no second group, so dimension2 has nothing to list.
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", QStringLiteral("A1")}, {"variante1", QStringLiteral("TALLA")}}));
        const ArticleVariants variants = read();
        QCOMPARE(codes(variants.dimension2), QStringList{"-"});
        // The list is never empty, so first() can be called, but the placeholder turns into a
        // record without fields, whereas the real value S below yields its CODIGO.
        QVERIFY(variants.dimension2.first().toRecord().isEmpty());
        QVERIFY(!variants.isGrid());
        QCOMPARE(variants.dimension1.first().toRecord().value(QStringLiteral("CODIGO")).toString(),
                 QStringLiteral("S"));
    }
};

QTEST_MAIN(TestReadersVariants)
#include "tst_readers_variants.moc"
