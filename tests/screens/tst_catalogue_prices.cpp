// ctest-label: screen
// One article, one unit, one customer: the same price in the catalogue's three views, in the
// sale popup, on the cart line that goes out and in the cart's row, whatever the tariff rows
// leave the lookup to work out. Sold by the box, a box of 12 never costs one bottle's price.
#include "engine/widgets/button.h"
#include "lang/lang.h"
#include "modules/scene_params/product_sheet_params.h"
#include "screens/cart/quantity_pad.h"
#include "screens/cart/sale_popup.h"

#include "catalogue_fixture.h"

namespace {

struct PriceCase
{
    QVariant basePrice;           // the customer's T2 row without unit; none when invalid
    QVariant boxPrice;            // a T2 row of the box itself
    QVariant otherUnitRow;        // a T2 row of the pallet only
    QVariant content;             // the box's units; no unidadmedida_producto row when invalid
    bool pricesWithTaxes = false; // T2 holds prices with 21 % included
};

// Article 11079 sold by the box CJ, its own price 2.10 a bottle, for customer C1 of tariff T2.
void addBoxedArticle(const CatalogueFixture &f, const PriceCase &prices)
{
    f.data().customer.codic_tarifa = QStringLiteral("T2");
    f.data().customer.codic_ivaneg = QStringLiteral("NAC");
    QVERIFY(f.insert(QStringLiteral("grupiva"),
                     {{"codic_ivaneg", "NAC"}, {"codic_ivapro", "G21"}, {"impost1", 21}, {"impost2", 0}}));
    QVERIFY(f.insert(QStringLiteral("tarifes"), {{"codic_tarifa", "T2"}, {"preu_iva", prices.pricesWithTaxes}}));
    QVERIFY(f.insert(QStringLiteral("unidadmedida"), {{"codigo", "CJ"}, {"descripcion", "Caja"}}));
    QVERIFY(f.insert(QStringLiteral("unidadmedida"), {{"codigo", "UD"}, {"descripcion", "Unidad"}}));
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", "11079"},
                      {"desc_article", "Aceite de girasol botella 1 l"},
                      {"tarifa1", 2.10},
                      {"codic_ivapro", "G21"},
                      {"unidadmedida", "UD"},
                      {"unidadmedidaventa", "CJ"},
                      {"existencias", 500}}));
    const auto priceRow = [&f](const QVariant &price, const char *unit) {
        if (price.isValid())
            QVERIFY(f.insert(
                QStringLiteral("tarixprodu"),
                {{"codic_tarifa", "T2"}, {"codic_article", "11079"}, {"unidadmedida", unit}, {"preu", price}}));
    };
    priceRow(prices.basePrice, "");
    priceRow(prices.boxPrice, "CJ");
    priceRow(prices.otherUnitRow, "PL");
    QVERIFY(f.insert(QStringLiteral("unidadmedida_producto"),
                     {{"codic_article", "11079"}, {"unidadmedida", "UD"}, {"descripcion", "Unidad"}, {"cantidad", 1}}));
    if (prices.content.isValid())
        QVERIFY(f.insert(QStringLiteral("unidadmedida_producto"),
                         {{"codic_article", "11079"},
                          {"unidadmedida", "CJ"},
                          {"descripcion", "Caja"},
                          {"cantidad", prices.content}}));
    f.readArticles();
}

bool startsAnyText(const QStringList &texts, const QString &start)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&start](const QString &text) { return text.startsWith(start); });
}

} // namespace

Q_DECLARE_METATYPE(PriceCase)

class TestCataloguePrices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneBoxOnePriceEverywhere_data()
    {
        QTest::addColumn<PriceCase>("prices");
        QTest::addColumn<QString>("expected"); // the price of one box
        QTest::addColumn<QString>("tariff");   // the tariff the line goes out with
        QTest::addColumn<bool>("sold");        // the unit table offers the box
        const QVariant none;
        QTest::newRow("12 bottles at the customer's 1.98") << PriceCase{1.98, none, none, 12} << "23.76"
                                                           << "T2" << true;
        QTest::newRow("the box's own price") << PriceCase{1.98, 22.50, none, 12} << "22.50"
                                             << "T2" << true;
        QTest::newRow("no tariff row: 12 bottles at 2.10") << PriceCase{none, none, none, 12} << "25.20"
                                                           << "" << true;
        QTest::newRow("a row for the pallet only") << PriceCase{none, none, 300.0, 12} << "25.20"
                                                   << "" << true;
        QTest::newRow("the box without content: one bottle") << PriceCase{1.98, none, none, none} << "1.98"
                                                             << "T2" << false;
        QTest::newRow("a box of 0 units: one bottle") << PriceCase{1.98, none, none, 0} << "1.98"
                                                      << "T2" << true;
        QTest::newRow("a price with taxes, net everywhere") << PriceCase{2.42, none, none, 12, true} << "24.00"
                                                            << "T2" << true;
        QTest::newRow("three decimals") << PriceCase{1.985, none, none, 12} << "23.82"
                                        << "T2" << true;
    }
    void oneBoxOnePriceEverywhere()
    {
        QFETCH(PriceCase, prices);
        QFETCH(QString, expected);
        QFETCH(QString, tariff);
        QFETCH(bool, sold);
        const QString money = expected + QStringLiteral(" €");
        for (const int view : {1, 2, 3}) {
            CatalogueFixture f;
            f.state().settings.tipoCatalogo = view;
            f.state().settings.ventaSiConcertado = false;
            addBoxedArticle(f, prices);
            QVERIFY(f.open());
            const QStringList texts = f.harness.texts();
            QVERIFY2(startsAnyText(texts, money),
                     qPrintable(QStringLiteral("view %1: ").arg(view) + texts.join(QLatin1Char('|'))));
            if (view == 2 || view == 3)
                QVERIFY2(texts.contains(money + QStringLiteral(" / ") + Lang::unitName(QStringLiteral("Caja"))),
                         qPrintable(texts.join(QLatin1Char('|'))));
        }

        // The product sheet prices the sales unit by the same lookup.
        {
            CatalogueFixture f;
            f.state().settings.ventaSiConcertado = false;
            addBoxedArticle(f, prices);
            QVERIFY(f.open());
            f.harness.open(SceneNames::productSheet,
                           ProductSheetParams{QStringLiteral("11079"), QStringLiteral("Aceite"), -1, {}, 0}.toParams());
            const auto *price = qobject_cast<TextObject *>(
                CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("precio")));
            QVERIFY(price);
            QVERIFY2(price->text().startsWith(money), qPrintable(price->text()));
        }

        // The list's bag opens the real popup; one box added goes into the cart at that price.
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        addBoxedArticle(f, prices);
        QVERIFY(f.open());
        ButtonObject *bag =
            CatalogueFixture::findButtons(f.harness.stage().root(), QStringLiteral("mostraadd")).value(0);
        QVERIFY(bag);
        f.harness.tap(bag->stageBounds().center());
        f.harness.settle();
        auto *popup = dynamic_cast<SalePopup *>(f.harness.scenes().overlay());
        QVERIFY(popup);
        QVERIFY(popup->quantityPad());
        QVERIFY2(f.harness.texts().contains(money), qPrintable(f.harness.texts().join(QLatin1Char('|'))));
        f.harness.tap(popup->quantityPad()->addRect().center());
        f.harness.settle();
        if (!sold) {
            // A unit the unit table does not hold is not for sale: no line at a guessed price.
            QVERIFY(f.data().cartLines.isEmpty());
            return;
        }
        QCOMPARE(f.data().cartLines.size(), qsizetype(1));
        const CartLine &line = f.data().cartLines.first();
        QCOMPARE(line.unidadmedida, QStringLiteral("CJ"));
        QCOMPARE(QString::number(line.Precio_unitario, 'f', 2), expected);
        QCOMPARE(line.codigo_tarifa, tariff);

        QVERIFY(f.tapNamed(QStringLiteral("carro")));
        f.harness.settle();
        QCOMPARE(f.harness.scenes().currentSceneName(), SceneNames::cart);
        QVERIFY2(f.harness.texts().contains(money + QStringLiteral(" / ") + Lang::unitName(QStringLiteral("Caja"))),
                 qPrintable(f.harness.texts().join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TestCataloguePrices)
#include "tst_catalogue_prices.moc"
