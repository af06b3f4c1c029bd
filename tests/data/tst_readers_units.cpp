// An article's units of sale, with and without the back office's `bloquearventa` column, and
// the unit content the stock rule weighs.
#include "data/readers_units.h"

#include "reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;

// Units are stored for the one article A1 through addUnit() and read back as codes or as single
// values. The table starts without the blocking column, so a test that wants it must add it first.
class TestReadersUnits
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // With withFlag false the column is left out of the INSERT, which would fail while the table
    // has no such column; blocked is then ignored. A failed QVERIFY returns from this helper only,
    // so the calling test goes on but is marked as failed.
    void addUnit(const char *unit, const char *description, double content, const QVariant &blocked,
                 bool withFlag = true)
    {
        if (withFlag) {
            QVERIFY(f().insert(QStringLiteral("unidadmedida_producto"),
                               {{"codic_article", QStringLiteral("A1")},
                                {"unidadmedida", QString::fromLatin1(unit)},
                                {"descripcion", QString::fromLatin1(description)},
                                {"cantidad", content},
                                {"bloquearventa", blocked}}));
            return;
        }
        QVERIFY(f().insert(QStringLiteral("unidadmedida_producto"),
                           {{"codic_article", QStringLiteral("A1")},
                            {"unidadmedida", QString::fromLatin1(unit)},
                            {"descripcion", QString::fromLatin1(description)},
                            {"cantidad", content}}));
    }
    // Codes in the order the reader returns them, so the comparisons cover both the filter and the
    // order.
    QStringList saleableCodes()
    {
        QStringList codes;
        for (const SaleableUnit &unit : UnitReaders::readSaleableUnits(f().app, data(), QStringLiteral("A1")))
            codes << unit.unidadmedida;
        return codes;
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    // Inserted as UD, CJ and expected as CJ, UD: the reader sorts, and insertion order does not
    // count.
    void withoutTheColumnEveryRowIsSaleable()
    {
        addUnit("UD", "Unidad", 1, null(), false);
        addUnit("CJ", "Caja", 6, null(), false);
        QCOMPARE(saleableCodes(), (QStringList{QStringLiteral("CJ"), QStringLiteral("UD")}));
    }

    void withTheColumnBlockedAndEmptyFlagsAreLeftOut()
    {
        // Must come before the first addUnit() below, whose INSERT names this column by default.
        QVERIFY(f().run(QStringLiteral("ALTER TABLE unidadmedida_producto ADD COLUMN bloquearventa bit")));
        addUnit("UD", "Unidad", 1, 0);
        addUnit("PL", "Palet", 600, 1);
        // Once the column exists only 0 lets a unit be sold: null is left out just like the 1 of
        // PL. That leaves UD and CJ out of four rows.
        addUnit("KG", "Kilo", 1, null());
        addUnit("CJ", "Caja", 6, 0);
        QCOMPARE(saleableCodes(), (QStringList{QStringLiteral("CJ"), QStringLiteral("UD")}));
        const QList<SaleableUnit> units = UnitReaders::readSaleableUnits(f().app, data(), QStringLiteral("A1"));
        QCOMPARE(units.first().descripcion, QStringLiteral("Caja"));
        QCOMPARE(units.first().cantidad, 6.0);
    }

    void unitContent_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("content");
        QTest::newRow("a unit row gives its content") << "CJ" << 6.0;
        // Only CJ is stored, so PL finds nothing; the result is 0 and not 1, which a caller has to
        // handle before dividing by it.
        QTest::newRow("no row gives 0") << "PL" << 0.0;
    }
    void unitContent()
    {
        QFETCH(QString, unit);
        QFETCH(double, content);
        addUnit("CJ", "Caja", 6, null(), false);
        QCOMPARE(UnitReaders::unitContent(f().app, data(), QStringLiteral("A1"), unit), content);
    }

    // The description comes from the general unidadmedida table, keyed by codigo, and not from the
    // article's own unit rows. An unknown code gives an empty string.
    void unitDescription()
    {
        QVERIFY(f().insert(QStringLiteral("unidadmedida"),
                           {{"codigo", QStringLiteral("CJ")}, {"descripcion", QStringLiteral("Caja")}}));
        QCOMPARE(UnitReaders::unitDescription(f().app, data(), QStringLiteral("CJ")), QStringLiteral("Caja"));
        QCOMPARE(UnitReaders::unitDescription(f().app, data(), QStringLiteral("XX")), QString());
    }
};

QTEST_MAIN(TestReadersUnits)
#include "tst_readers_units.moc"
