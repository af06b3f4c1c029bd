// The parameter records scenes exchange: each survives the scene manager's map unchanged, and a
// map from a scene that left a key out, or put a value of another kind in it, gives that
// field's default.
#include "modules/scene_params/cart_params.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/payment_page_params.h"
#include "modules/scene_params/product_sheet_params.h"
#include "modules/scene_params/promo_selector_params.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/search_result.h"

#include <QtTest>

#include <functional>

namespace {

// Builds a result whose grid has two cells, one with a quantity and one without, so that one round
// trip covers nested cells in both states. The filled cell's figures agree with each other: 4
// units at 2.4 make 9.6.
SaleResult gridResult()
{
    VariantCell filled;
    filled.v1 = {{QStringLiteral("CODIGO"), QStringLiteral("M")},
                 {QStringLiteral("DESCRIPCION2"), QStringLiteral("Medium")}};
    filled.v2 = {{QStringLiteral("CODIGO"), QStringLiteral("R")},
                 {QStringLiteral("DESCRIPCION2"), QStringLiteral("Red")}};
    filled.v1Index = 2;
    filled.v2Index = 1;
    filled.numLinVenta = 3;
    filled.cantidad = 4;
    filled.importe = 9.6;
    filled.precio = 2.4;
    // The copy keeps its amount and price and loses just the quantity, so a reader that turned a
    // missing quantity into a number would fail the comparison.
    VariantCell emptied = filled;
    emptied.v1Index = 1;
    emptied.cantidad.reset();
    SaleResult result{6, 2.4, QStringLiteral("CJ"), QStringLiteral("ART1"), true, {{emptied, filled}}, true};
    return result;
}

// Each row turns a map into a record and compares it with the expected one.
using Check = std::function<bool()>;

} // namespace

// Makes the function type usable as a test data column. The macro specialises a Qt template and
// has to stand at global scope, so the unnamed namespace is closed before it and reopened after
// it.
Q_DECLARE_METATYPE(Check)

namespace {

// The record is captured by copy because the check runs later, in records(), when the locals of
// records_data() are gone. A key misspelled alike in both directions would still pass here, so
// some rows below look at the map itself.
template<typename Record>
Check roundTrip(const Record &record)
{
    return [record] { return Record::fromParams(record.toParams()) == record; };
}

// Tests reading alone, from a hand-written map, which fixes the key names. Where fromParams
// answers an optional, as for PromoSelectorParams, an empty one never equals the expected record
// and the row fails.
template<typename Record>
Check reads(const QVariantMap &params, const Record &expected)
{
    return [params, expected] { return Record::fromParams(params) == expected; };
}

} // namespace

class TestSceneParams : public QObject
{
    Q_OBJECT

private slots:
    void records_data()
    {
        QTest::addColumn<Check>("check");
        const CatalogueParams back{{}, {}, {}, true, QStringLiteral("ART1")};
        // The sixth field is the kind that puts the popup in coupon mode; the row for an ordinary
        // line leaves it at nullopt. The last map mixes a text and a number, and both must compare
        // equal after the trip.
        SaleParams coupon{QStringLiteral("ART1"),
                          3.5,
                          {},
                          true,
                          -1,
                          1,
                          {{QStringLiteral("Codigo"), QStringLiteral("C7")}},
                          {{QStringLiteral("codi"), QStringLiteral("ART1")}, {QStringLiteral("index"), 2}}};
        QTest::newRow("catalogue search survives")
            << roundTrip(CatalogueParams{QStringLiteral("buscar"), QStringLiteral("o'li"), {}, false, {}});
        QTest::newRow("catalogue back from the sheet survives") << roundTrip(back);
        QTest::newRow("sale popup for a line survives") << roundTrip(
            SaleParams{QStringLiteral("ART1"), 24.5, QStringLiteral("CJ"), false, 2, std::nullopt, {}, {}});
        QTest::newRow("sale popup in coupon mode survives") << roundTrip(coupon);
        QTest::newRow("sale result with a variant grid survives") << roundTrip(gridResult());
        QTest::newRow("cart document survives")
            << roundTrip(CartParams{CartMode::Document, 812, QStringLiteral("A"), QStringLiteral("P"), true, 4.5});
        QTest::newRow("cart mode survives as no params") << roundTrip(CartParams{});
        // 20260316101500 is far above 2147483647, the largest 32-bit signed integer, so the number
        // has to stay 64 bits wide all the way through.
        QTest::newRow("cart document with a 14-digit number survives")
            << roundTrip(CartParams{CartMode::Document, 20260316101500, QStringLiteral(""), QStringLiteral("P"), true,
                                    std::nullopt});
        // This row and the next keep "no shipping" apart from "shipping costs 0". Writing nullopt
        // as 0 would break this one, and leaving out a 0 would break the next.
        QTest::newRow("cart document with no shipping survives") << roundTrip(
            CartParams{CartMode::Document, 7, QStringLiteral("A"), QStringLiteral("F"), false, std::nullopt});
        QTest::newRow("cart document with a shipping of 0 survives")
            << roundTrip(CartParams{CartMode::Document, 7, QStringLiteral("A"), QStringLiteral("F"), false, 0.0});
        // Cart mode alone must not lead to an empty map: the kind F set here would be lost. The
        // empty map belongs to the default record.
        QTest::newRow("cart entered from the history keeps its kind")
            << roundTrip(CartParams{CartMode::Cart, 0, {}, QStringLiteral("F"), false, std::nullopt});
        QTest::newRow("payment page survives") << roundTrip(
            PaymentPageParams{QStringLiteral("A_12_093000_C1"), QStringLiteral("12345"), QStringLiteral("cobro")});
        // No value and an empty value are different searches, so nullopt here and the empty text
        // in the next row must each come back as they were.
        QTest::newRow("search by category survives without a value")
            << roundTrip(SearchResult{QStringLiteral("categoria"), std::nullopt});
        QTest::newRow("search by an empty text keeps its value")
            << roundTrip(SearchResult{QStringLiteral("buscar"), QString()});
        QTest::newRow("search for a coupon step keeps the step")
            << roundTrip(SearchResult{QStringLiteral("buscar"), QString(), 1});

        QTest::newRow("product sheet for a cart line survives")
            << roundTrip(ProductSheetParams{QStringLiteral("ART1"), QStringLiteral("Oil"), 3, std::nullopt, 0});
        QTest::newRow("product sheet from a selector survives")
            << roundTrip(ProductSheetParams{QStringLiteral("ART1"), QStringLiteral("Oil"), -1, QStringLiteral("0"), 1});
        QTest::newRow("product sheet's return survives") << roundTrip(ProductSheetReturn{true, QStringLiteral("ART1")});
        // The number 0 becomes the text "0" and counts as a kind that was given. The map has no
        // line key, and the line field then reads -1, not 0, which is a valid value for other
        // fields here.
        QTest::newRow("a selection kind of 0 makes the sheet view-only") << reads(
            QVariantMap{{QStringLiteral("codi"), QStringLiteral("ART1")}, {QStringLiteral("tipoSeleccion"), 0}},
            ProductSheetParams{QStringLiteral("ART1"), {}, -1, QStringLiteral("0"), 0});
        // An empty text is treated like a missing key and gives nullopt, in contrast to the 0
        // above.
        QTest::newRow("an empty selection kind leaves the sheet for sale") << reads(
            QVariantMap{{QStringLiteral("codi"), QStringLiteral("ART1")}, {QStringLiteral("tipoSeleccion"), QString()}},
            ProductSheetParams{QStringLiteral("ART1"), {}, -1, std::nullopt, 0});
        QTest::newRow("promotions scene's own step survives")
            << roundTrip(PromoSelectorParams{QStringLiteral("PR1"), 2, 1, false});
        // The text "2" becomes the number 2. The last field has no key in this map and stays
        // nullopt, which differs from the false that the row above carries through.
        QTest::newRow("a promotion line read from the database as text")
            << reads(QVariantMap{{QStringLiteral("valor"), QStringLiteral("PR1")},
                                 {QStringLiteral("valor_lin"), QStringLiteral("2")},
                                 {QStringLiteral("tipoSeleccion"), 0}},
                     PromoSelectorParams{QStringLiteral("PR1"), 2, 0, std::nullopt});
        QTest::newRow("a return without params names no promotion line")
            << Check([] { return !PromoSelectorParams::fromParams({}).has_value(); });
        // A round trip would also pass if the defaults were written out, so the map itself is
        // checked.
        QTest::newRow("cart mode is an empty map") << Check([] { return CartParams{}.toParams().isEmpty(); });
        // Checks the written form directly: the mode becomes the text "3" and the flag true
        // becomes 1.
        QTest::newRow("a document travels as tipo 3 with disp as a number") << Check([] {
            const QVariantMap params =
                CartParams{CartMode::Document, 7, QStringLiteral("A"), QStringLiteral("F"), true, std::nullopt}
                    .toParams();
            return params.value(QStringLiteral("tipo")) == QVariant(QStringLiteral("3"))
                && params.value(QStringLiteral("disp")) == QVariant(1);
        });
        // Tests that the key is absent, not merely that its value is empty.
        QTest::newRow("coupon mode is off without its kind")
            << Check([] { return !SaleParams{}.toParams().contains(QStringLiteral("tipoSeleccionCupon")); });
        // A new cell has no quantity. The emptied cell in gridResult() covers the way back, from
        // this empty text to no quantity.
        QTest::newRow("emptied grid cell travels as an empty text") << Check([] {
            VariantCell cell;
            return cell.toParams().value(QStringLiteral("cantidad")) == QVariant(QString());
        });

        QTest::newRow("missing keys give defaults: sale popup") << reads(QVariantMap{}, SaleParams{});
        QTest::newRow("missing keys give defaults: variant cell") << reads(QVariantMap{}, VariantCell{});
        QTest::newRow("missing keys give defaults: cart") << reads(QVariantMap{}, CartParams{});
        // The same record as in "cart document survives", but read from a map whose number is the
        // text "812" and whose disp is 1.
        QTest::newRow("the history's document keys open a document")
            << reads(QVariantMap{{QStringLiteral("tipo"), QStringLiteral("3")},
                                 {QStringLiteral("num"), QStringLiteral("812")},
                                 {QStringLiteral("serie"), QStringLiteral("A")},
                                 {QStringLiteral("tipodoc"), QStringLiteral("P")},
                                 {QStringLiteral("disp"), 1},
                                 {QStringLiteral("imp_portes"), 4.5}},
                     CartParams{CartMode::Document, 812, QStringLiteral("A"), QStringLiteral("P"), true, 4.5});
        // A disp of 2 must read as false, so testing for any nonzero number would not do. The tipo
        // "1" falls back to cart mode.
        QTest::newRow("another tipo is the cart, another disp a back-office document")
            << reads(QVariantMap{{QStringLiteral("tipo"), QStringLiteral("1")}, {QStringLiteral("disp"), 2}},
                     CartParams{});
        QTest::newRow("numbers written as text are read")
            << reads(QVariantMap{{QStringLiteral("codi"), QStringLiteral("ART1")},
                                 {QStringLiteral("preu"), QStringLiteral("2.5")},
                                 {QStringLiteral("rowid"), QStringLiteral("4")}},
                     SaleParams{QStringLiteral("ART1"), 2.5, {}, false, 4, std::nullopt, {}, {}});
        // Each value has the wrong form for its field: a word for the price, a map for the line, a
        // text for the coupon's map. Comparing with the default record shows that none of them
        // leaves a trace.
        QTest::newRow("mistyped values give defaults")
            << reads(QVariantMap{{QStringLiteral("preu"), QStringLiteral("cheap")},
                                 {QStringLiteral("rowid"), QVariantMap()},
                                 {QStringLiteral("bajoPedido"), QStringLiteral("yes")},
                                 {QStringLiteral("tipoSeleccionCupon"), QStringLiteral("gifts")},
                                 {QStringLiteral("cupon"), QStringLiteral("C7")}},
                     SaleParams{});
        // Numbers are accepted as text, but a flag is not: the text "true" leaves it off. The list
        // given for the filter kind likewise yields the default.
        QTest::newRow("a mistyped flag is off")
            << reads(QVariantMap{{QStringLiteral("refresh"), QStringLiteral("true")},
                                 {QStringLiteral("tipofiltro"), QVariantList()}},
                     CatalogueParams{});
        QTest::newRow("a number is read as its text")
            << reads(QVariantMap{{QStringLiteral("amount"), 1250}}, PaymentPageParams{{}, QStringLiteral("1250"), {}});
        // The grid flag is read from its own key and stays true even though the unusable grid
        // comes out empty.
        QTest::newRow("a grid that is not a list is empty") << reads(
            QVariantMap{{QStringLiteral("teGrid"), true}, {QStringLiteral("variants"), QStringLiteral("none")}},
            SaleResult{0, 0, {}, {}, true, {}, false});
    }
    void records()
    {
        // The conversion runs here, not while the table is built. QVERIFY sees a plain bool, so a
        // failure names the row but not the field that differed.
        QFETCH(Check, check);
        QVERIFY(check());
    }
};

QTEST_MAIN(TestSceneParams)
#include "tst_scene_params.moc"
