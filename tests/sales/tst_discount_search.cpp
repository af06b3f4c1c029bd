/*
 * Checks which discount findDiscount() gives an article and customer, and how high a discount
 * isDiscountAllowed() lets through. Tests fill the discount tables, settings and coupons of a new
 * fixture, then ask with the same request() for article A1 and customer C1. The expected numbers
 * fix an order of sources: the article's own discount or a folded coupon, then a discount row of
 * the tariff, then the customer rows from the most specific to the most general. Several tests
 * store a customer row of 3 percent as a marker, so an answer of 3 means that the search got as
 * far as those rows.
 */
#include "sales/discount_search.h"

#include "sales_test_support.h"

#include <QtTest>

#include <memory>

using namespace SalesTestSupport;

namespace {

// A customer discount row: customer or group or "@", article or group or "@", family,
// subfamily, group flag, discount, second discount, least quantity, greatest discount.
struct DiscountRow
{
    QString client;
    QString article;
    QString family;
    QString subfamily;
    // 1 says that the client or article code is a group code. With 0 a group's code is read as a
    // plain customer or article and finds nothing here.
    int group;
    double discount;
    double discount2;
    // A variant because empty and 0 differ: a row with 0 applies from any quantity, a row with an
    // empty value never applies.
    QVariant minimum;
    // Left empty when the row sets no limit; it matters for isDiscountAllowed(), not for the
    // discount found.
    QVariant maximum;
};

} // namespace

// Lets QTest carry lists of rows in a data column. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<DiscountRow>)

class TestDiscountSearch : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

    // The tests fill DiscountRow by position, so the order of its fields has to match those lists;
    // here each field is tied to its column by name.
    void addDiscountRow(const DiscountRow &row)
    {
        f->insertRow(QStringLiteral("descxclixpro"),
                     {{QStringLiteral("codic_client"), row.client},
                      {QStringLiteral("codic_article"), row.article},
                      {QStringLiteral("codic_familia"), row.family},
                      {QStringLiteral("codic_subfamilia"), row.subfamily},
                      {QStringLiteral("grupo_descuento"), row.group},
                      {QStringLiteral("descuento"), row.discount},
                      {QStringLiteral("descuento2"), row.discount2},
                      {QStringLiteral("cant_minima"), row.minimum},
                      {QStringLiteral("dtomaximo"), row.maximum}});
    }

    // Filled by position in the order DiscountRequest declares its members. The customer's own
    // group is not part of it: the search takes that from the customer data, which init() sets to
    // GC.
    DiscountRequest request(double quantity = 1) const
    {
        return {QStringLiteral("T1"),  QStringLiteral("A1"),
                QStringLiteral("C1"),  QStringLiteral("FAM"),
                QStringLiteral("SUB"), QString(),
                QStringLiteral("GA"),  quantity};
    }

    // The coupon among the coupons and a cart row of another article that carries it, as an
    // application leaves them; the applied record itself is not held (the folded mode holds none).
    void applyCoupon(double percent, const QString &type = QStringLiteral("3"),
                     const QString &kind = QStringLiteral("RDP"), const QString &code = QStringLiteral("A1"))
    {
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("CUP");
        coupon->TipoRegalo = type;
        coupon->ValorRegalo = percent;
        // One reward entry: the coupon's code, the kind of thing it rewards and that thing's code.
        // By default it names article A1 itself.
        coupon->Regalo = {{QStringLiteral("CUP"), kind, code}};
        f->data.coupons.append(coupon);
        // The row belongs to A0, so the discount on A1 can't come from a coupon already noted on a
        // line of its own.
        f->insertRow(QStringLiteral("LINVENTATEMP"),
                     {{QStringLiteral("idlinea"), 1},
                      {QStringLiteral("num_producto"), QStringLiteral("A0")},
                      {QStringLiteral("codigo_cupon"), QStringLiteral("CUP")},
                      {QStringLiteral("es_cupon"), 1},
                      {QStringLiteral("linea_cupon"), kind}});
        // Coupons also need a signed-in user, as couponsNotShownLeaveTheSearchAlone() shows by
        // clearing it.
        f->app.settings.showCupones = true;
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->data.customer.grupo_descuento = QStringLiteral("GC");
        // The article is in group GA, the same code request() sends, and has no discount of its
        // own until a test sets one.
        f->addArticle(QStringLiteral("A1"), 10, {{QStringLiteral("grupo_descuento"), QStringLiteral("GA")}});
    }
    void cleanup() { f.reset(); }

    // The bracketed numbers are the places in the search order, and the lower one wins. Several
    // rows use their place as their discount, so an answer of 8 tells that place 8 replied. Where
    // two places compete, the loser is often stored first, so that the order of insertion can't
    // produce the right answer by chance.
    void priorities_data()
    {
        QTest::addColumn<QList<DiscountRow>>("rows");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("expected2");
        const QVariant zero(0);
        QTest::newRow("nothing found") << QList<DiscountRow>{} << 1.0 << 0.0 << 0.0;
        QTest::newRow("customer and article (2) over customer and family (4)")
            << QList<DiscountRow>{{"C1", "", "FAM", "", 0, 4, 0, zero, {}}, {"C1", "A1", "", "", 0, 6, 1, zero, {}}}
            << 1.0 << 6.0 << 1.0;
        // At 6 units the article row, which starts at 10, does not qualify. A place without a
        // qualifying row is passed over, so the family's 4 is found.
        QTest::newRow("article row from 10 units: family below")
            << QList<DiscountRow>{{"C1", "A1", "", "", 0, 6, 0, 10, {}}, {"C1", "", "FAM", "", 0, 4, 0, zero, {}}}
            << 6.0 << 4.0 << 0.0;
        QTest::newRow("article row from 10 units: reached")
            << QList<DiscountRow>{{"C1", "A1", "", "", 0, 6, 0, 10, {}}, {"C1", "", "FAM", "", 0, 4, 0, zero, {}}}
            << 12.0 << 6.0 << 0.0;
        // Within one place the greatest discount wins, not the first row. The second discount
        // comes from that same row: 8 brings its 2, not the 1 of the other row.
        QTest::newRow("greatest qualifying row of a part, with its second discount")
            << QList<DiscountRow>{{"C1", "A1", "", "", 0, 5, 1, zero, {}}, {"C1", "A1", "", "", 0, 8, 2, 10, {}}}
            << 12.0 << 8.0 << 2.0;
        QTest::newRow("greatest qualifying row: the bigger one not reached")
            << QList<DiscountRow>{{"C1", "A1", "", "", 0, 5, 1, zero, {}}, {"C1", "A1", "", "", 0, 8, 2, 10, {}}} << 6.0
            << 5.0 << 1.0;
        // Even 100 units do not reach an empty least quantity; it is not read as 0.
        QTest::newRow("no least quantity never qualifies")
            << QList<DiscountRow>{{"C1", "A1", "", "", 0, 9, 0, {}, {}}} << 100.0 << 0.0 << 0.0;
        // A qualifying row of 0 is an answer, not a miss. It keeps the customer's general 7 from
        // applying, which is how an article can be left out of a general discount.
        QTest::newRow("a zero discount row ends the search")
            << QList<DiscountRow>{{"C1", "A1", "", "", 0, 0, 0, zero, {}}, {"C1", "@", "", "", 0, 7, 0, zero, {}}}
            << 1.0 << 0.0 << 0.0;
        QTest::newRow("subfamily (3) over family (4)")
            << QList<DiscountRow>{{"C1", "", "FAM", "", 0, 4, 0, zero, {}}, {"C1", "", "", "SUB", 0, 3, 0, zero, {}}}
            << 1.0 << 3.0 << 0.0;
        // A family row must have an empty subfamily. This one names OTHER, so it matches neither
        // the family place nor the request's SUB.
        QTest::newRow("family row with a subfamily is not a family row")
            << QList<DiscountRow>{{"C1", "", "FAM", "OTHER", 0, 4, 0, zero, {}}} << 1.0 << 0.0 << 0.0;
        QTest::newRow("customer's group and article (5)")
            << QList<DiscountRow>{{"GC", "A1", "", "", 1, 5, 0, zero, {}}, {"@", "A1", "", "", 0, 2, 0, zero, {}}}
            << 1.0 << 5.0 << 0.0;
        // The same row as above but with flag 0: GC is now taken as a customer code, and the
        // customer is C1.
        QTest::newRow("a group row needs its group flag")
            << QList<DiscountRow>{{"GC", "A1", "", "", 0, 5, 0, zero, {}}} << 1.0 << 0.0 << 0.0;
        QTest::newRow("article's group for the customer (8) over the customer's group (9)")
            << QList<DiscountRow>{{"GC", "GA", "", "", 1, 9, 0, zero, {}}, {"C1", "GA", "", "", 1, 8, 0, zero, {}}}
            << 1.0 << 8.0 << 0.0;
        // The smallest of the three discounts wins, which shows that the place decides and not the
        // size.
        QTest::newRow("any customer and the article (10) over the customer and any article (11)")
            << QList<DiscountRow>{{"C1", "@", "", "", 0, 11, 0, zero, {}},
                                  {"@", "A1", "", "", 0, 10, 0, zero, {}},
                                  {"GC", "@", "", "", 1, 12, 0, zero, {}}}
            << 1.0 << 10.0 << 0.0;
        QTest::newRow("the customer and any article (11) over the group and any article (12)")
            << QList<DiscountRow>{{"GC", "@", "", "", 1, 12, 0, zero, {}}, {"C1", "@", "", "", 0, 11, 0, zero, {}}}
            << 1.0 << 11.0 << 0.0;
        // The blank after C1 prevents the match. The sales conditions tested in
        // maximumDiscountLimits() do ignore such blanks.
        QTest::newRow("codes are compared as stored")
            << QList<DiscountRow>{{"C1 ", "A1", "", "", 0, 5, 0, zero, {}}} << 1.0 << 0.0 << 0.0;
    }
    void priorities()
    {
        QFETCH(QList<DiscountRow>, rows);
        QFETCH(double, quantity);
        QFETCH(double, expected);
        QFETCH(double, expected2);
        for (const DiscountRow &row : rows)
            addDiscountRow(row);
        const DiscountAnswer answer = findDiscount(f->context, request(quantity));
        QCOMPARE(answer.dto, expected);
        QCOMPARE(answer.dto2, expected2);
    }

    // The tariff's 12.5 is given although the customer has a row of 6 for this very article.
    void aDiscountPriceRowOfTheTariffWinsOverCustomerRows()
    {
        addDiscountRow({"C1", "A1", "", "", 0, 6, 0, 0, {}});
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T1")},
                      {QStringLiteral("codic_article"), QStringLiteral("A1")},
                      {QStringLiteral("dto"), 12.5}});
        QCOMPARE(findDiscount(f->context, request()).dto, 12.5);
    }

    // With the group cleared, the places that look for the customer's group have to be left out,
    // not searched with an empty code.
    void aCustomerWithoutGroupSkipsTheGroupParts()
    {
        f->data.customer.grupo_descuento.clear();
        // An empty group code must not match rows stored with an empty customer code.
        addDiscountRow({"", "@", "", "", 1, 12, 0, 0, {}});
        // If the group places were searched with an empty code, this row would match and give 5.
        addDiscountRow({"", "A1", "", "", 1, 5, 0, 0, {}});
        QCOMPARE(findDiscount(f->context, request()).dto, 0.0);
    }

    // The article's 8 wins over the customer's 20, so the source decides and not the larger
    // discount.
    void theArticlesOwnDiscountWins()
    {
        f->exec(QStringLiteral("UPDATE articles SET dto = 8 WHERE codic_article = 'A1'"));
        addDiscountRow({"C1", "A1", "", "", 0, 20, 0, 0, {}});
        QCOMPARE(findDiscount(f->context, request()).dto, 8.0);
    }

    // In cascade the coupon applies to what is left: 100 less 10 percent is 90, less 5 percent is
    // 85.5, so 14.5 in all. Any sum mode is plain addition here when the mode is empty: 10 + 5 =
    // 15.
    void anAppliedCouponFoldsIntoTheArticlesDiscount_data()
    {
        QTest::addColumn<double>("own");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("expected");
        QTest::newRow("in cascade") << 10.0 << true << "SUMARCASCADA" << 14.5;
        QTest::newRow("added") << 10.0 << true << "" << 15.0;
        QTest::newRow("no own discount: the coupon alone") << 0.0 << true << "SUMARCASCADA" << 5.0;
        QTest::newRow("not folded: the coupon is ignored here") << 10.0 << false << "SUMARCASCADA" << 10.0;
        // With neither an own discount nor folding, the search goes on to the customer row and
        // finds its 3.
        QTest::newRow("not folded, no own discount: the tables decide") << 0.0 << false << "" << 3.0;
    }
    void anAppliedCouponFoldsIntoTheArticlesDiscount()
    {
        QFETCH(double, own);
        QFETCH(bool, folded);
        QFETCH(QString, mode);
        QFETCH(double, expected);
        f->exec(QStringLiteral("UPDATE articles SET dto = ? WHERE codic_article = 'A1'"), {own});
        addDiscountRow({"C1", "A1", "", "", 0, 3, 0, 0, {}});
        applyCoupon(5);
        f->app.settings.dtoCuponesEnPedido = folded;
        f->app.settings.modoAplicarDtoCupones = mode;
        PELLAMO_COMPARE_AMOUNT(findDiscount(f->context, request()).dto, expected);
    }

    // The expected value is 5 when the coupon covers A1 and 3, the customer row, when it does not.
    // A percentage off the whole order names no articles and so is never folded into a line.
    void theCouponsRewardListDecidesWhichArticlesFold_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("expected");
        QTest::newRow("listed family") << "4"
                                       << "RDF"
                                       << "FAM" << 5.0;
        QTest::newRow("another family") << "4"
                                        << "RDF"
                                        << "OTHER" << 3.0;
        QTest::newRow("listed supplier") << "7"
                                         << "RDPR"
                                         << "PROV" << 5.0;
        // FAM is the article's family, but the kind asks for a supplier. The code must be compared
        // with the field its kind names, so nothing folds.
        QTest::newRow("another supplier") << "7"
                                          << "RDPR"
                                          << "FAM" << 3.0;
        QTest::newRow("percent off the whole order") << "2"
                                                     << ""
                                                     << "" << 3.0;
    }
    void theCouponsRewardListDecidesWhichArticlesFold()
    {
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(double, expected);
        // Gives A1 the supplier that the supplier rows of the data look for.
        f->exec(QStringLiteral("UPDATE articles SET cod_proveidor = 'PROV'"));
        addDiscountRow({"C1", "A1", "", "", 0, 3, 0, 0, {}});
        applyCoupon(5, type, kind, code);
        f->app.settings.dtoCuponesEnPedido = true;
        QCOMPARE(findDiscount(f->context, request()).dto, expected);
    }

    // The cart table names the applied coupon: a record still held, or a coupon gone from the
    // list, folds nothing.
    void onlyTheCouponTheCartNamesFolds_data()
    {
        QTest::addColumn<bool>("cartRowKept");
        QTest::addColumn<bool>("couponKept");
        QTest::addColumn<double>("expected");
        QTest::newRow("named and listed") << true << true << 5.0;
        QTest::newRow("its cart rows deleted, the record still held") << false << true << 3.0;
        QTest::newRow("no longer among the coupons") << true << false << 3.0;
    }
    void onlyTheCouponTheCartNamesFolds()
    {
        QFETCH(bool, cartRowKept);
        QFETCH(bool, couponKept);
        QFETCH(double, expected);
        addDiscountRow({"C1", "A1", "", "", 0, 3, 0, 0, {}});
        applyCoupon(5);
        f->app.settings.dtoCuponesEnPedido = true;
        // Set in all the data rows, so that the differing results can come just from the cart
        // table and the coupon list.
        f->data.appliedCoupon = f->data.coupons.constFirst();
        if (!cartRowKept)
            f->exec(QStringLiteral("DELETE FROM LINVENTATEMP"));
        // The list is emptied after appliedCoupon was set, so the record is still held while its
        // code can no longer be looked up.
        if (!couponKept)
            f->data.coupons.clear();
        QCOMPARE(findDiscount(f->context, request()).dto, expected);
    }

    // applyCoupon() has switched showCupones on, so the missing user alone is what keeps the
    // coupon out, and the customer row's 3 is found.
    void couponsNotShownLeaveTheSearchAlone()
    {
        applyCoupon(5);
        f->app.settings.dtoCuponesEnPedido = true;
        f->app.user.clear(); // nobody signed in: no coupons
        addDiscountRow({"C1", "A1", "", "", 0, 3, 0, 0, {}});
        QCOMPARE(findDiscount(f->context, request()).dto, 3.0);
    }

    // In these rows tipo 2 goes with an article code, 3 with a family, 4 with a brand and @ with
    // no code at all. The first matching condition in order of precedence sets the limit, not the
    // strictest or the most generous.
    void maximumDiscountLimits_data()
    {
        QTest::addColumn<QVariantList>("conditions"); // client, tipo, codigo, maxdto per 4 entries
        QTest::addColumn<QList<DiscountRow>>("customerRows");
        QTest::addColumn<double>("proposed");
        QTest::addColumn<bool>("allowed");
        const QVariant zero(0);
        // The condition's maximum is 0, and a proposed 0 still passes.
        QTest::newRow("zero is always allowed")
            << QVariantList{"C1", "@", "", 0} << QList<DiscountRow>{} << 0.0 << true;
        QTest::newRow("no limiting row") << QVariantList{} << QList<DiscountRow>{} << 50.0 << true;
        // 12 is refused by the brand's 10 although the general condition would allow 20. The next
        // row shows that the limit itself, 10, is allowed.
        QTest::newRow("customer's brand condition before the general one")
            << QVariantList{"C1", "4", "BR", 10, "@", "@", "", 20} << QList<DiscountRow>{} << 12.0 << false;
        QTest::newRow("within the customer's brand condition")
            << QVariantList{"C1", "4", "BR", 10, "@", "@", "", 20} << QList<DiscountRow>{} << 10.0 << true;
        // The article's 30 is used although the brand's 10 is stricter and was stored first, so 25
        // passes.
        QTest::newRow("customer's article condition before the brand")
            << QVariantList{"C1", "4", "BR", 10, "C1", "2", "A1", 30} << QList<DiscountRow>{} << 25.0 << true;
        QTest::newRow("trailing blanks of stored codes ignored")
            << QVariantList{"C1  ", "3", "FAM  ", 5} << QList<DiscountRow>{} << 6.0 << false;
        // An empty maximum counts as 0 and not as no limit, so even 1 percent is refused.
        QTest::newRow("empty maximum allows nothing")
            << QVariantList{"@", "@", "", QVariant()} << QList<DiscountRow>{} << 1.0 << false;
        // Both checks have to agree: the condition allows 50, but the customer row's maximum of 8
        // refuses 9.
        QTest::newRow("customer row's maximum refuses first")
            << QVariantList{"@", "@", "", 50} << QList<DiscountRow>{{"C1", "A1", "", "", 0, 5, 0, zero, 8}} << 9.0
            << false;
        QTest::newRow("customer row's maximum, within")
            << QVariantList{"@", "@", "", 50} << QList<DiscountRow>{{"C1", "A1", "", "", 0, 5, 0, zero, 8}} << 8.0
            << true;
        // The row's maximum of 1 would refuse 8, but it is stored for any customer and is not
        // consulted.
        QTest::newRow("any-customer rows do not limit")
            << QVariantList{} << QList<DiscountRow>{{"@", "A1", "", "", 0, 5, 0, zero, 1}} << 8.0 << true;
    }
    void maximumDiscountLimits()
    {
        QFETCH(QVariantList, conditions);
        QFETCH(QList<DiscountRow>, customerRows);
        QFETCH(double, proposed);
        QFETCH(bool, allowed);
        // Brand conditions are matched through the article's marca, so A1 needs BR for them to
        // apply.
        f->exec(QStringLiteral("UPDATE articles SET marca = 'BR' WHERE codic_article = 'A1'"));
        // Reads four entries per condition; the i + 3 bound keeps at() within the list, and an
        // empty list stores nothing.
        for (qsizetype i = 0; i + 3 < conditions.size(); i += 4) {
            f->insertRow(QStringLiteral("condicionesventa"),
                         {{QStringLiteral("codic_client"), conditions.at(i)},
                          {QStringLiteral("tipo"), conditions.at(i + 1)},
                          {QStringLiteral("codigo"), conditions.at(i + 2)},
                          {QStringLiteral("maxdto"), conditions.at(i + 3)}});
        }
        for (const DiscountRow &row : customerRows)
            addDiscountRow(row);
        QCOMPARE(isDiscountAllowed(f->context, request(), proposed), allowed);
    }

    // The tariff already gives 5, and no further discount is accepted, not even 1. The check of
    // the customer rows refuses on its own, although no customer row is stored.
    void aDiscountPriceRowAllowsNoFurtherDiscount()
    {
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T1")},
                      {QStringLiteral("codic_article"), QStringLiteral("A1")},
                      {QStringLiteral("dto"), 5}});
        QVERIFY(!isDiscountAllowedByCustomerRows(f->context, request(), 1));
        QVERIFY(!isDiscountAllowed(f->context, request(), 1));
    }

    // A database without the table behaves like one with no rows: the discount is 0 and nothing
    // limits a proposed 30.
    void aMissingDiscountTableFindsNothing()
    {
        f->exec(QStringLiteral("DROP TABLE descxclixpro"));
        QCOMPARE(findDiscount(f->context, request()).dto, 0.0);
        QVERIFY(isDiscountAllowedByCustomerRows(f->context, request(), 30));
    }
};

// The search needs no windows, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestDiscountSearch)
#include "tst_discount_search.moc"
