/*
 * Drives a cart through insertion, recalculation, storage and reading back, and compares the
 * amounts with figures worked by hand. A test sets prices, taxes and discounts in the fixture's
 * database and in-memory data, lets insertLine or recalculateLine act on the shared context, then
 * reads the line, the cart header and the stored rows. Most setup has to come before the line is
 * added, because insertion prices the line, writes its row and refreshes the totals in one go. The
 * fixture is rebuilt around each test and each data row, so ids, order numbers and triggers never
 * leak between them.
 */
#include "data/readers_documents.h"
#include "sales/cart_line_store.h"
#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"
#include "sales/order_totals.h"

#include "sales_test_support.h"

#include <QtTest>

#include <memory>

using namespace SalesTestSupport;

// Lines as the catalogue adds them: insertion, recalculation, the order totals and the rows of
// LINVENTATEMP, which must match the in-memory lines after every operation.
class TestCartLines : public QObject
{
    Q_OBJECT

private:
    // Empty between tests: init fills it and cleanup destroys it, so a helper may use it only
    // while a test is running.
    std::optional<SalesFixture> f;

    // Returns a reference into the list itself, so writing through it changes the cart. Adding or
    // removing lines can invalidate it, which is why tests take the reference after their last
    // insertion or call this again.
    CartLine &line(qsizetype index) { return f->data.cartLines[index]; }

    // The article and quantity passed here replace those in extra, so extra serves for the
    // remaining fields, such as a unit or a fixed price. A failed QVERIFY returns from this helper
    // only: the failure is recorded, but the calling test runs on.
    void add(const QString &article, double quantity, const LineRequest &extra = {})
    {
        LineRequest request = extra;
        request.num_producto = article;
        request.Cantidad = quantity;
        QVERIFY(insertLine(f->context, request));
    }

    // The record an application holds in the separate mode (the default), whose percent line
    // insertion gives the lines it covers.
    void applyCoupon(const QString &type, double percent, const QList<CouponDetail> &rewards)
    {
        // Has to be in place before the line is added, since insertion is what hands the percent
        // to the line. No totals are recalculated here. The rewards list decides which lines are
        // covered for the types that name articles, families or suppliers.
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("CUP");
        coupon->TipoRegalo = type;
        coupon->ValorRegalo = percent;
        coupon->TPC_DtoCupon = percent;
        coupon->Regalo = rewards;
        f->data.appliedCoupon = coupon;
    }

    // Counts every row written into the cart table, per line id.
    void countRowWrites()
    {
        // The trigger sees inserts only, so a rewrite counts because the store inserts the row
        // anew. Rows already in the table when this is called are not counted, which lets a test
        // build its cart first and measure just the step that follows.
        f->exec(QStringLiteral("CREATE TABLE row_writes (idlinea INTEGER)"));
        f->exec(QStringLiteral("CREATE TRIGGER count_writes AFTER INSERT ON LINVENTATEMP "
                               "BEGIN INSERT INTO row_writes VALUES (new.idlinea); END"));
    }
    int rowWrites(qint64 idlinea)
    {
        return f->scalar(QStringLiteral("SELECT COUNT(*) FROM row_writes WHERE idlinea = ?"), {idlinea}).toInt();
    }

    // The id is read before removeAt, because afterwards the same index holds another line or
    // none. The totals are left as they were: a caller that needs them must run recalculateTotals
    // itself.
    void removeLine(qsizetype index)
    {
        const qint64 id = line(index).idlinea;
        f->data.cartLines.removeAt(index);
        CartLineStore::deleteLine(f->context, id);
    }

private Q_SLOTS:
    // The defaults behind the figures below: early payment 2 %, commercial 3 %, tax 21 %, and
    // article A1 at 10 with a discount of its own of 10 %. A test that wants plain sums sets the
    // first two to 0 before adding lines.
    void init()
    {
        f.emplace();
        f->data.earlyPaymentDiscountPercent = 2;
        f->data.customer.dto_Cial = 3;
        f->addTaxGroup(QStringLiteral("G21"), 21, 0);
        f->addArticle(QStringLiteral("A1"), 10,
                      {{QStringLiteral("dto"), 10}, {QStringLiteral("cod_proveidor"), QStringLiteral("PROV")}});
    }
    // Runs after a failed test as well, so the database and cart of one test are gone before the
    // next init.
    void cleanup() { f.reset(); }

    // Repricing a line finds its price again; a line whose article a data update took out of the
    // catalogue keeps the price and discount it was sold at instead of dropping to 0.
    void repricingKeepsTheLineOfAVanishedArticle_data()
    {
        QTest::addColumn<bool>("vanished");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        // 12 x 5 less 10 % is 54, while the vanished article stays at 10 x 5 less 10 % = 45. A
        // price that dropped to 0 would give 0 in the second row.
        QTest::newRow("article still listed at a new price") << false << 12.0 << 10.0;
        QTest::newRow("article gone from the catalogue") << true << 10.0 << 10.0;
    }
    void repricingKeepsTheLineOfAVanishedArticle()
    {
        QFETCH(bool, vanished);
        QFETCH(double, price);
        QFETCH(double, discount);
        add(QStringLiteral("A1"), 2);
        if (vanished)
            f->exec(QStringLiteral("DELETE FROM articles WHERE codic_article = 'A1'"));
        else
            f->exec(QStringLiteral("UPDATE articles SET tarifa1 = 12 WHERE codic_article = 'A1'"));
        // The quantity changes together with the catalogue, so the amount proves that the line was
        // really recalculated even where its price stays the same.
        line(0).Cantidad = 5;
        recalculateLine(f->context, line(0), Repricing::LookUpAgain);
        PELLAMO_COMPARE_AMOUNT(line(0).Precio_unitario, price);
        PELLAMO_COMPARE_AMOUNT(line(0).Tpc_DtoCliProd, discount);
        PELLAMO_COMPARE_AMOUNT(line(0).Importe, price * 5 * (1 - discount / 100));
        // The stored row is checked too: recalculateLine has to write the line back, not just
        // change it in memory.
        PELLAMO_COMPARE_AMOUNT(f->storedLines().first().Precio_unitario, price);
    }

    // Price 10 x 10, discount 10, early payment 2, commercial 3, tax 21, worked by hand:
    // d 10, pp 1.8, c 2.646, base 85.554, tax 17.96634, Importe 90. An applied coupon's 5 %
    // reaches the line only when its reward covers it: 90 x 5 % = 4.5.
    void aLineIsPricedInCascade_data()
    {
        QTest::addColumn<QString>("couponType");
        QTest::addColumn<QList<CouponDetail>>("rewards");
        QTest::addColumn<double>("couponPercent");
        QTest::addColumn<double>("couponAmount");
        const QString code = QStringLiteral("CUP");
        QTest::newRow("no coupon") << QString() << QList<CouponDetail>{} << 0.0 << 0.0;
        QTest::newRow("percent off every line") << "2" << QList<CouponDetail>{} << 5.0 << 4.5;
        QTest::newRow("listed article") << "3" << QList<CouponDetail>{{code, "RDP", "A1"}} << 5.0 << 4.5;
        QTest::newRow("another article listed") << "3" << QList<CouponDetail>{{code, "RDP", "B9"}} << 0.0 << 0.0;
        QTest::newRow("listed family") << "4" << QList<CouponDetail>{{code, "RDF", "FAM"}} << 5.0 << 4.5;
        // The listed code is the line's article, not its family, so a match made against the wrong
        // field of the line would wrongly grant the 5 % here.
        QTest::newRow("another family listed") << "4" << QList<CouponDetail>{{code, "RDF", "A1"}} << 0.0 << 0.0;
        QTest::newRow("listed supplier") << "7" << QList<CouponDetail>{{code, "RDPR", "PROV"}} << 5.0 << 4.5;
        // A fixed amount belongs to the order as a whole, so the line gets neither percent nor
        // amount although the record carries a 5.
        QTest::newRow("amount off the order") << "5" << QList<CouponDetail>{} << 0.0 << 0.0;
    }
    void aLineIsPricedInCascade()
    {
        QFETCH(QString, couponType);
        QFETCH(QList<CouponDetail>, rewards);
        QFETCH(double, couponPercent);
        QFETCH(double, couponAmount);
        // An empty type stands for no coupon at all; appliedCoupon then stays unset instead of
        // holding a record without a type.
        if (!couponType.isEmpty())
            applyCoupon(couponType, 5, rewards);
        add(QStringLiteral("A1"), 10);
        QCOMPARE(f->data.cartLines.size(), 1);
        const CartLine &l = line(0);
        PELLAMO_COMPARE_AMOUNT(l.Precio_unitario, 10);
        PELLAMO_COMPARE_AMOUNT(l.Tpc_DtoCliProd, 10);
        PELLAMO_COMPARE_AMOUNT(l.Importe_DtoCliPro, 10);
        PELLAMO_COMPARE_AMOUNT(l.Importe_DtoPP, 1.8);
        PELLAMO_COMPARE_AMOUNT(l.importe_dtocom, 2.646);
        PELLAMO_COMPARE_AMOUNT(l.Importe_impost1, 17.96634);
        PELLAMO_COMPARE_AMOUNT(l.Importe_impost2, 0);
        PELLAMO_COMPARE_AMOUNT(l.Importe, 90);
        PELLAMO_COMPARE_AMOUNT(l.TPC_DtoCom, 3);
        PELLAMO_COMPARE_AMOUNT(l.TPC_DtoPP, 2);
        PELLAMO_COMPARE_AMOUNT(l.TPC_DtoCupon, couponPercent);
        // The coupon's share is noted beside the line's amounts but not taken off them: Importe
        // stays 90 with the 4.5 present, and the header figures below are the same for every data
        // row.
        PELLAMO_COMPARE_AMOUNT(l.Importe_DtoCupon, couponAmount);

        // Lines keep their decimals and the header rounds to two: 85.554 becomes 85.55, 2.646
        // becomes 2.65 and 17.96634 becomes 17.97. base is the sum before the early payment and
        // commercial discounts, total the sum after them.
        const CartHeader &h = f->data.cartHeader;
        PELLAMO_COMPARE_AMOUNT(h.base, 90);
        PELLAMO_COMPARE_AMOUNT(h.total, 85.55);
        PELLAMO_COMPARE_AMOUNT(h.total_descPP, 1.8);
        PELLAMO_COMPARE_AMOUNT(h.total_descCIAL, 2.65);
        PELLAMO_COMPARE_AMOUNT(h.Importe_Impost1, 17.97);
        PELLAMO_COMPARE_AMOUNT(h.total_iva, 17.97);
        PELLAMO_COMPARE_AMOUNT(h.Importe_total, 103.52); // 90 + 17.97 - 1.8 - 2.646
        PELLAMO_COMPARE_AMOUNT(h.totuds, 10);
        PELLAMO_COMPARE_AMOUNT(h.TPC_descPP, 2);
        f->verifyCartInStep();
    }

    void aNewLineCarriesTheArticleTheOrderAndItsDefaults()
    {
        f->app.settings.unidadesMedida = false;
        // The counter holds the last id given out, so from 41 the two lines get 42 and 43.
        f->app.lastLineId = 41;
        LineRequest request;
        request.num_producto = QStringLiteral("A1");
        // Both kinds of quote are in the text, so it comes back intact only if it reaches the SQL
        // properly bound or escaped.
        request.observacions = QStringLiteral("O'Neil's \"best\"");
        request.VARIANTE1 = QStringLiteral("RED");
        request.dVARIANTE1 = QStringLiteral("Red");
        request.kilos = 2.5;
        QVERIFY(insertLine(f->context, request));
        // The clock moves on an hour between the two lines. A number made afresh for the second
        // line would read 10 hours instead of 09, so the comparison below can tell reuse from a
        // new number.
        f->now = f->now.addSecs(3600);
        add(QStringLiteral("A1"), 2);

        const CartLine &first = line(0);
        // The request never sets Cantidad, so this is the quantity a line gets by default.
        QCOMPARE(first.Cantidad, 1.0);
        QCOMPARE(first.idlinea, 42);
        QCOMPARE(line(1).idlinea, 43);
        // The number is the fixture's time written as year, month, day, hour, minute and second.
        // It is kept as text in the application state and as an integer in the line, where 14
        // digits need 64 bits.
        QCOMPARE(f->app.orderNumber, QStringLiteral("20240305090702"));
        QCOMPARE(first.num_pedido, 20240305090702);
        QCOMPARE(line(1).num_pedido, 20240305090702); // the second line keeps the number
        QCOMPARE(first.Fecha_pedido, QStringLiteral("20240305"));
        QCOMPARE(first.Descripcion, QStringLiteral("Article A1"));
        QCOMPARE(first.observacions, request.observacions);
        QCOMPARE(first.codic_client, QStringLiteral("C1"));
        QCOMPARE(first.Grup_Iva, QStringLiteral("G21"));
        QCOMPARE(first.Familia, QStringLiteral("FAM"));
        QCOMPARE(first.subfamilia, QStringLiteral("SUB"));
        QCOMPARE(first.cod_proveidor, QStringLiteral("PROV"));
        QCOMPARE(first.Cajas, 2.5);
        QCOMPARE(first.codigo_tarifa, QString());
        QCOMPARE(first.tipodocumento, QStringLiteral("P"));
        QCOMPARE(first.tipo, QStringLiteral("P"));
        QVERIFY(!first.precioPersonalizado);
        QVERIFY(!first.es_promocion);
        QVERIFY(!first.es_cupon);
        QVERIFY(!f->app.stockChecked);
        f->verifyCartInStep();
        QCOMPARE(f->storedLines().at(0).observacions, request.observacions);
        // Columns that the request leaves unset must still be written with a value, because a NULL
        // in any of these three would be counted.
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM LINVENTATEMP WHERE serie_pedido IS NULL "
                                          "OR codigo_promocion IS NULL OR campolibre9 IS NULL"))
                     .toInt(),
                 0);
    }

    void aRepeatedArticleCodeTakesItsLastRow()
    {
        // init has already added an A1, so the table now holds two rows with this code, and the
        // later one must supply the line's data.
        f->addArticle(QStringLiteral("A1"), 10, {{QStringLiteral("desc_article"), QStringLiteral("Newer")}});
        add(QStringLiteral("A1"), 1);
        QCOMPARE(line(0).Descripcion, QStringLiteral("Newer"));
    }

    void anUnknownArticleAddsNothing()
    {
        f->app.lastLineId = 7;
        LineRequest request;
        request.num_producto = QStringLiteral("NOPE");
        // The refusal has to come before anything is consumed: the id counter stays at 7, no order
        // number is made, and neither the list nor the table gets a line.
        QVERIFY(!insertLine(f->context, request));
        QVERIFY(f->data.cartLines.isEmpty());
        QCOMPARE(f->app.lastLineId, 7);
        QVERIFY(f->app.orderNumber.isEmpty());
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM LINVENTATEMP")).toInt(), 0);
    }

    void fixedPricesAndGifts_data()
    {
        QTest::addColumn<double>("pvpFijo");
        QTest::addColumn<QString>("promotionType");
        QTest::addColumn<QString>("couponType");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("importe");
        // 3.5 x 2 = 7 with no discount, although A1 has 10 % of its own: a fixed price switches
        // the discount search off.
        QTest::newRow("fixed price: no discount search") << 3.5 << ""
                                                         << "" << 3.5 << 0.0 << 7.0;
        QTest::newRow("fixed price of a promotion gift") << 3.5 << "R"
                                                         << "" << 3.5 << 100.0 << 0.0;
        QTest::newRow("promotion gift at tariff price") << 0.0 << "R"
                                                        << "" << 10.0 << 100.0 << 0.0;
        QTest::newRow("coupon gift") << 0.0 << ""
                                     << "R" << 10.0 << 100.0 << 0.0;
        // Type O marks a line that is part of a promotion but is still sold, so it keeps the
        // normal price and discount: 10 x 2 less 10 % = 18. Only type R makes a gift with 100 %
        // off.
        QTest::newRow("promotion product line") << 0.0 << "O"
                                                << "" << 10.0 << 10.0 << 18.0;
    }
    void fixedPricesAndGifts()
    {
        QFETCH(double, pvpFijo);
        QFETCH(QString, promotionType);
        QFETCH(QString, couponType);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(double, importe);
        LineRequest request;
        request.pvpFijo = pvpFijo;
        request.tipoLineaPromo = promotionType;
        // The promotion code and its line number are filled in only when there is a promotion
        // type, so that the plain and coupon rows also check the values a line has without them.
        request.codPromo = promotionType.isEmpty() ? QString() : QStringLiteral("PR1");
        request.codLinPromo = promotionType.isEmpty() ? 0 : 3;
        request.tipoLineaCupon = couponType;
        request.codCupon = couponType.isEmpty() ? QString() : QStringLiteral("CUP");
        add(QStringLiteral("A1"), 2, request);
        const CartLine &l = line(0);
        PELLAMO_COMPARE_AMOUNT(l.Precio_unitario, price);
        PELLAMO_COMPARE_AMOUNT(l.Tpc_DtoCliProd, discount);
        PELLAMO_COMPARE_AMOUNT(l.Importe, importe);
        // The mark follows the fixed price alone. A gift at tariff price is not personalised,
        // while a promotion gift with a fixed price is.
        QCOMPARE(l.precioPersonalizado, pvpFijo > 0);
        QCOMPARE(l.es_promocion, !promotionType.isEmpty());
        QCOMPARE(l.es_cupon, !couponType.isEmpty());
        // The line holds the promotion line number as text, and without a promotion that text is
        // "0", not empty.
        QCOMPARE(l.codigo_linpromocion, promotionType.isEmpty() ? QStringLiteral("0") : QStringLiteral("3"));
        // The discount of a gift equals its whole gross amount, for example 3.5 x 2 = 7, which
        // leaves nothing for the later discounts and the tax to work on.
        if (discount == 100) {
            // A gift: nothing of it is charged or taxed.
            PELLAMO_COMPARE_AMOUNT(l.Importe_DtoCliPro, price * 2);
            PELLAMO_COMPARE_AMOUNT(l.Importe_DtoPP, 0);
            PELLAMO_COMPARE_AMOUNT(l.importe_dtocom, 0);
            PELLAMO_COMPARE_AMOUNT(l.Importe_impost1, 0);
        }
        f->verifyCartInStep();
    }

    void pricesComeFromTariffsUnitsAndFallbacks_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("precioud");
        QTest::addColumn<QString>("tariff");
        // Tariff TI holds prices with taxes: 126.2 with 21 % and 5.2 % is 100 before taxes.
        QTest::newRow("tariff with taxes included") << "" << 100.0 << 100.0 << "TI";
        // A box of 12 at 24 is 2.00 a unit.
        QTest::newRow("price per base unit") << "CAJ" << 24.0 << 2.0 << "T1";
        // A unit with neither a row nor a content of its own: one base unit at the tariff's price,
        // never the article's last resort while a price is there.
        QTest::newRow("a unit without row or content") << "PAL" << 100.0 << 100.0 << "TI";
    }
    void pricesComeFromTariffsUnitsAndFallbacks()
    {
        QFETCH(QString, unit);
        QFETCH(double, price);
        QFETCH(double, precioud);
        QFETCH(QString, tariff);
        f->addTaxGroup(QStringLiteral("G26"), 21, 5.2);
        // The article has no price of its own, so its price must come from the tariff rows below.
        // The 4.75 is there as a trap: a search that gave up too early would return it instead of
        // 100 or 24.
        f->addArticle(QStringLiteral("B1"), 0,
                      {{QStringLiteral("codic_ivapro"), QStringLiteral("G26")},
                       {QStringLiteral("CampoLibre10"), QStringLiteral("4.75")}});
        // The preu_iva mark makes this tariff's prices include both taxes, so they are divided by
        // 1 + 0.21 + 0.052 = 1.262: 126.2 / 1.262 = 100.
        f->insertRow(QStringLiteral("tarifes"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("TI")}, {QStringLiteral("preu_iva"), 1}});
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("TI")},
                      {QStringLiteral("codic_article"), QStringLiteral("B1")},
                      {QStringLiteral("preu"), 126.2}});
        // This price is tied to the unit CAJ, so it is found only when the request names that
        // unit. It is taken as it stands, before taxes, and the line then reports T1 instead of
        // TI.
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T1")},
                      {QStringLiteral("codic_article"), QStringLiteral("B1")},
                      {QStringLiteral("unidadmedida"), QStringLiteral("CAJ")},
                      {QStringLiteral("preu"), 24}});
        // The content of the unit turns the box price into the base unit price: 24 / 12 = 2.
        // Precio_unitario keeps the 24 of the box and precioud gets the 2.
        f->insertRow(QStringLiteral("unidadmedida_producto"),
                     {{QStringLiteral("codic_article"), QStringLiteral("B1")},
                      {QStringLiteral("unidadmedida"), QStringLiteral("CAJ")},
                      {QStringLiteral("cantidad"), 12}});
        LineRequest request;
        request.unidadmedida = unit;
        add(QStringLiteral("B1"), 1, request);
        PELLAMO_COMPARE_AMOUNT(line(0).Precio_unitario, price);
        PELLAMO_COMPARE_AMOUNT(line(0).precioud, precioud);
        QCOMPARE(line(0).codigo_tarifa, tariff);
        PELLAMO_COMPARE_AMOUNT(line(0).Tpc_impost2, 5.2);
        f->verifyCartInStep();
    }

    // No price anywhere, in no unit: the article's CampoLibre10.
    void theLastResortPriceIsCampoLibre10()
    {
        // Neither a price of its own nor a tariff row exists for B2, which leaves the text of
        // CampoLibre10 to be read as the number 4.75.
        f->addArticle(QStringLiteral("B2"), 0, {{QStringLiteral("CampoLibre10"), QStringLiteral("4.75")}});
        LineRequest request;
        request.unidadmedida = QStringLiteral("PAL");
        add(QStringLiteral("B2"), 1, request);
        PELLAMO_COMPARE_AMOUNT(line(0).Precio_unitario, 4.75);
        // The price came from no tariff, so the line names none.
        QCOMPARE(line(0).codigo_tarifa, QString());
        f->verifyCartInStep();
    }

    void theStoreWritesFlagsConstantsAndRewrites()
    {
        add(QStringLiteral("A1"), 1);
        CartLine &l = line(0);
        // Whatever the record holds, the row is an order line ("P") never sent.
        l.tipodocumento = QStringLiteral("X");
        l.tipo = QStringLiteral("Y");
        // The three sent marks are set in memory to show that the store writes constants for them,
        // whereas precioPersonalizado and es_cupon below must be stored as the record has them.
        l.enviatmail = l.enviatxml = l.enviatftp = true;
        l.precioPersonalizado = true;
        l.es_cupon = true;
        l.Descripcion = QStringLiteral("Chef's 'special'");
        CartLineStore::updateLine(f->context, l);
        const CartLine stored = f->storedLines().at(0);
        QCOMPARE(stored.tipodocumento, QStringLiteral("P"));
        QCOMPARE(stored.tipo, QStringLiteral("P"));
        QVERIFY(!stored.enviatmail && !stored.enviatxml && !stored.enviatftp);
        QVERIFY(stored.precioPersonalizado);
        QVERIFY(stored.es_cupon);
        QCOMPARE(stored.Descripcion, l.Descripcion);
        // Reads the raw column, so the flag is known to be held as the integer 1 and not merely to
        // be read back as true.
        QCOMPARE(f->scalar(QStringLiteral("SELECT es_cupon FROM LINVENTATEMP")).toInt(), 1);

        // A row a screen deleted already is written again; deleting an unknown id changes nothing.
        f->exec(QStringLiteral("DELETE FROM LINVENTATEMP"));
        // updateLine cannot count on finding a row to change: the table has just been emptied, and
        // the line must come back.
        CartLineStore::updateLine(f->context, l);
        CartLineStore::deleteLine(f->context, 999);
        QCOMPARE(f->storedLines().size(), 1);
        CartLineStore::deleteLine(f->context, l.idlinea);
        QCOMPARE(f->storedLines().size(), 0);
    }

    void aRefusedRewriteKeepsThePreviousRow()
    {
        add(QStringLiteral("A1"), 1);
        // The trigger refuses any insert above 5 units, so the rewrite with 9 fails inside the
        // database. If the old row were dropped and not restored on failure, the table would end
        // up empty.
        f->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LINVENTATEMP "
                               "WHEN new.Cantidad > 5 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        line(0).Cantidad = 9;
        CartLineStore::updateLine(f->context, line(0));
        const QList<CartLine> stored = f->storedLines();
        QCOMPARE(stored.size(), 1);
        // The row still has the 1 unit of the insertion while the line in memory has 9. The two
        // differ on purpose here, so the usual comparison of cart and table is not made.
        QCOMPARE(stored.at(0).Cantidad, 1.0);
    }

    void recalculation_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("discount2");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("importe");
        QTest::addColumn<double>("tax");
        // Gross 100, discount 1 10, discount 2 5: d = 10 + 90 x 5 % = 14.5; pp 1.71,
        // c 83.79 x 3 % = 2.5137, base 81.2763, tax 17.068023.
        QTest::newRow("second discount on what the first leaves") << 10.0 << 5.0 << 14.5 << 85.5 << 17.068023;
        // The stored price 10 and the kept discount 10 % for 3 units: pp 0.54, c 0.7938,
        // base 25.6662.
        QTest::newRow("quantity changed without repricing") << 3.0 << 0.0 << 3.0 << 27.0 << 5.389902;
        QTest::newRow("quantity 0") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void recalculation()
    {
        QFETCH(double, quantity);
        QFETCH(double, discount2);
        QFETCH(double, discount);
        QFETCH(double, importe);
        QFETCH(double, tax);
        // The line starts with 2 units and gets its final quantity and second discount by hand, so
        // the expected amounts can come only from the recalculation and not from the insertion.
        add(QStringLiteral("A1"), 2);
        CartLine &l = line(0);
        l.Cantidad = quantity;
        l.Tpc_DtoCliProd2 = discount2;
        recalculateLine(f->context, l, Repricing::Keep);
        // The second discount shows up in the discount amount only. The first percent stays at 10
        // and is not replaced by the combined 14.5.
        PELLAMO_COMPARE_AMOUNT(l.Tpc_DtoCliProd, 10);
        PELLAMO_COMPARE_AMOUNT(l.Importe_DtoCliPro, discount);
        PELLAMO_COMPARE_AMOUNT(l.Importe, importe);
        PELLAMO_COMPARE_AMOUNT(l.Importe_impost1, tax);
        f->verifyCartInStep();
        // A quantity of 0 does not remove the line. It stays in the cart and in the table, with
        // all its amounts and the order's totals at 0.
        if (quantity == 0) {
            PELLAMO_COMPARE_AMOUNT(l.Importe_impost1, 0);
            PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.totuds, 0);
            PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.Importe_total, 0);
        }
    }

    void repricing_data()
    {
        QTest::addColumn<double>("newPrice");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<double>("newOwnDiscount");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        // The unit price shown is rounded to 12.35, but the amount is 12.345 x 2 less 10 % =
        // 22.221; the rounded price would give 22.23.
        QTest::newRow("the tariff rose: the rounded new price") << 12.345 << 0 << 10.0 << 12.35 << 10.0;
        QTest::newRow("the discount is searched again") << 12.0 << 0 << 4.0 << 12.0 << 4.0;
        // With preufixe set, the article's new 4 % is ignored and the line keeps its 10 %: 24 -
        // 2.4 = 21.6. In the row above the 4 % is taken: 24 - 0.96 = 23.04.
        QTest::newRow("a fixed price row keeps discount 1") << 12.0 << 1 << 4.0 << 12.0 << 10.0;
    }
    void repricing()
    {
        QFETCH(double, newPrice);
        QFETCH(int, fixed);
        QFETCH(double, newOwnDiscount);
        QFETCH(double, price);
        QFETCH(double, discount);
        // The T1 row has to exist before the line is added, so that the line starts at 10 and
        // records T1 as its tariff.
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T1")},
                      {QStringLiteral("codic_article"), QStringLiteral("A1")},
                      {QStringLiteral("preu"), 10}});
        add(QStringLiteral("A1"), 2);
        // The new price is also moved to tariff T2. The search must find it there, while the line
        // goes on naming T1, the tariff it was inserted with.
        f->exec(QStringLiteral("UPDATE tarixprodu SET preu = ?, preufixe = ?, codic_tarifa = 'T2'"), {newPrice, fixed});
        f->exec(QStringLiteral("UPDATE articles SET dto = ?"), {newOwnDiscount});
        CartLine &l = line(0);
        // These coupon figures are put in by hand and fit no calculation on this line, so finding
        // them unchanged shows that repricing leaves them alone.
        l.Importe_DtoCupon = 4;
        l.TPC_DtoCupon = 10;
        recalculateLine(f->context, l, Repricing::LookUpAgain);
        PELLAMO_COMPARE_AMOUNT(l.Precio_unitario, price);
        PELLAMO_COMPARE_AMOUNT(l.Tpc_DtoCliProd, discount);
        // The amounts use the unrounded tariff price.
        PELLAMO_COMPARE_AMOUNT(l.Importe, newPrice * 2 - newPrice * 2 * discount / 100);
        QCOMPARE(l.codigo_tarifa, QStringLiteral("T1"));
        PELLAMO_COMPARE_AMOUNT(l.TPC_DtoCupon, 10);
        PELLAMO_COMPARE_AMOUNT(l.Importe_DtoCupon, 4);
        f->verifyCartInStep();
    }

    void repricingAGiftKeepsItFree_data()
    {
        QTest::addColumn<QString>("promotionType");
        QTest::addColumn<QString>("couponType");
        QTest::newRow("promotion gift") << "R"
                                        << "";
        QTest::newRow("coupon gift") << ""
                                     << "R";
    }
    void repricingAGiftKeepsItFree()
    {
        QFETCH(QString, promotionType);
        QFETCH(QString, couponType);
        LineRequest request;
        request.tipoLineaPromo = promotionType;
        request.tipoLineaCupon = couponType;
        // The gift starts at a fixed price of 3 and the new search replaces it with the
        // catalogue's 10. The 100 % must survive that search, or the article's own 10 % would make
        // the gift cost 18.
        request.pvpFijo = 3;
        add(QStringLiteral("A1"), 2, request);
        recalculateLine(f->context, line(0), Repricing::LookUpAgain);
        PELLAMO_COMPARE_AMOUNT(line(0).Precio_unitario, 10);
        PELLAMO_COMPARE_AMOUNT(line(0).Tpc_DtoCliProd, 100);
        PELLAMO_COMPARE_AMOUNT(line(0).Importe, 0);
        f->verifyCartInStep();
    }

    void taxesAreGroupedByRateAndRoundedOncePerRate()
    {
        // Without the two discounts the taxable base equals the plain price, which keeps the cents
        // below easy to follow.
        f->data.earlyPaymentDiscountPercent = 0;
        f->data.customer.dto_Cial = 0;
        f->addTaxGroup(QStringLiteral("G10"), 10, 5.2);
        f->addTaxGroup(QStringLiteral("G0"), 0, 4);
        // 0.0042 of tax each (0.02 at 21 %): 0.00 apiece, 0.01 together.
        f->addArticle(QStringLiteral("S1"), 0.02);
        f->addArticle(QStringLiteral("S2"), 0.02);
        f->addArticle(QStringLiteral("TEN"), 1, {{QStringLiteral("codic_ivapro"), QStringLiteral("G10")}});
        f->addArticle(QStringLiteral("FREE"), 50, {{QStringLiteral("codic_ivapro"), QStringLiteral("G0")}});
        add(QStringLiteral("S1"), 1);
        add(QStringLiteral("S2"), 1);
        // A reference, so the comparisons after later insertions see the header as it is by then.
        const CartHeader &h = f->data.cartHeader;
        PELLAMO_COMPARE_AMOUNT(h.Importe_Impost1, 0.01); // 0.0084 rounded as one group
        add(QStringLiteral("TEN"), 1);                   // 0.10 and 0.052
        add(QStringLiteral("FREE"), 1);                  // no tax 1: its tax 2 counts nowhere
        PELLAMO_COMPARE_AMOUNT(h.Importe_Impost1, 0.01 + 0.10);
        // 1 x 5.2 % = 0.052 rounds to 0.05. The 4 % of FREE would add 2.00 if it counted.
        PELLAMO_COMPARE_AMOUNT(h.Importe_Impost2, 0.05);
        PELLAMO_COMPARE_AMOUNT(h.total_iva, 0.16);
        // 0.02 + 0.02 + 1 + 50 = 51.04; with the 0.11 and 0.05 of taxes the order comes to 51.20.
        PELLAMO_COMPARE_AMOUNT(h.base, 51.04);
        PELLAMO_COMPARE_AMOUNT(h.Importe_total, 51.20);
        f->verifyCartInStep();
    }

    void anEmptyCartTotalsZero()
    {
        f->app.settings.pagoPortesAgencia = true;
        // A total of 0 lies below the limit of 100, yet an empty cart must not be charged for
        // shipping, so the limit alone cannot decide.
        f->data.shippingCharges.importe_limite = 100;
        f->data.shippingCharges.importe = 7.26;
        recalculateTotals(f->context);
        const CartHeader &h = f->data.cartHeader;
        QCOMPARE(h.Importe_total, 0.0);
        QCOMPARE(h.total, 0.0);
        QCOMPARE(h.importe_portes, 0.0);
        QVERIFY(!f->data.shippingCharges.aplica);
    }

    void shippingIsChargedBelowTheFreeLimit_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("charge");
        QTest::newRow("below: 80 + 16.80") << 80.0 << 104.06 << 7.26;
        // The limit is compared with the amount including tax: 90 by itself is under 100, but
        // 108.90 is not, so shipping is free. In the row above, 96.80 is under it and 7.26 is
        // added, which gives 104.06.
        QTest::newRow("free: 90 + 18.90") << 90.0 << 108.90 << 0.0;
    }
    void shippingIsChargedBelowTheFreeLimit()
    {
        QFETCH(double, price);
        QFETCH(double, total);
        QFETCH(double, charge);
        f->data.earlyPaymentDiscountPercent = 0;
        f->data.customer.dto_Cial = 0;
        f->app.settings.pagoPortesAgencia = true;
        f->data.shippingCharges.importe_limite = 100;
        f->data.shippingCharges.importe = 7.26;
        f->addArticle(QStringLiteral("P1"), price);
        add(QStringLiteral("P1"), 1);
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.Importe_total, total);
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.importe_portes, charge);
        QCOMPARE(f->data.shippingCharges.aplica, charge > 0);
    }

    // Customer discount 2, 5 more from 200: every line follows the switch, each rewritten once.
    void theAmountTriggeredDiscountSwitchesOnAndOff()
    {
        f->data.earlyPaymentDiscountPercent = 0;
        f->data.customer.dto_Cial = 2;
        f->app.settings.descuentoAplicado = 5;
        // The extra 5 % depends on the sum of the lines before discounts: the 150 of the first two
        // lines stays under 200, so the commercial discount is just the customer's 2 %, or 3.0.
        f->app.settings.importeParaDescuento = 200;
        f->addArticle(QStringLiteral("B1"), 10);
        f->addArticle(QStringLiteral("B2"), 30);
        add(QStringLiteral("B1"), 10);
        add(QStringLiteral("B1"), 5);
        const CartHeader &h = f->data.cartHeader;
        QCOMPARE(h.TPC_descCIAL, 2.0);
        PELLAMO_COMPARE_AMOUNT(h.total_descCIAL, 3.0);
        f->verifyCartInStep();

        // Counting starts once the first two lines are stored, so their own insertions do not blur
        // the single rewrite expected of each.
        countRowWrites();
        add(QStringLiteral("B2"), 2); // 150 + 60 = 210
        QCOMPARE(h.TPC_descCIAL, 7.0);
        for (const CartLine &l : f->data.cartLines)
            QCOMPARE(l.TPC_DtoCom, 7.0);
        PELLAMO_COMPARE_AMOUNT(line(0).importe_dtocom, 7.0);
        // 7 % of 210 is 14.7, so the older lines are charged at the new percent as well; the extra
        // is not limited to the line that crossed the threshold.
        PELLAMO_COMPARE_AMOUNT(h.total_descCIAL, 14.7);
        PELLAMO_COMPARE_AMOUNT(h.total, 195.3);
        QCOMPARE(rowWrites(line(0).idlinea), 1);
        QCOMPARE(rowWrites(line(1).idlinea), 1);
        QCOMPARE(rowWrites(line(2).idlinea), 2); // by the switch, then by the insertion itself
        f->verifyCartInStep();

        // Clears the counts but leaves the trigger in place, so the switch back is measured from
        // zero.
        f->exec(QStringLiteral("DELETE FROM row_writes"));
        removeLine(2);
        // Dropping the line of 60 brings the sum back to 150, but the helper does not refresh the
        // totals. This call is what notices the fall below 200 and rewrites the two remaining
        // lines at 2 %.
        recalculateTotals(f->context);
        QCOMPARE(h.TPC_descCIAL, 2.0);
        for (const CartLine &l : f->data.cartLines) {
            QCOMPARE(l.TPC_DtoCom, 2.0);
            QCOMPARE(rowWrites(l.idlinea), 1);
        }
        PELLAMO_COMPARE_AMOUNT(h.total_descCIAL, 3.0);
        f->verifyCartInStep();
    }

    void readingTheCartBackRecalculatesItsTotals()
    {
        add(QStringLiteral("A1"), 10);
        add(QStringLiteral("A1"), 1);
        // Copies, not references: clearing the cart resets the originals that the later
        // comparisons need.
        const CartHeader before = f->data.cartHeader;
        const QList<CartLine> lines = f->data.cartLines;
        // Only the in-memory side may be cleared here, because the rows in the table are what the
        // cart is read back from.
        clearCart(f->data);
        // Connected before the read, since the test never calls recalculateTotals itself: the
        // totals have to follow from reading the lines.
        connectOrderTotals(f->context);
        readCartLines(f->app, f->data);
        QCOMPARE(f->data.cartLines.size(), lines.size());
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.Importe_total, before.Importe_total);
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.total_iva, before.total_iva);
        // After a read the counter stands one past the last line's id and not on it, unlike after
        // an insertion.
        QCOMPARE(f->app.lastLineId, int(lines.last().idlinea) + 1);
        f->verifyCartInStep();
    }

    void theCommercialDiscountIsTheSignedInCustomersOwn()
    {
        // The record has not been read yet: the customer's own row of `clients` gives the
        // discount, not the table's last row.
        f->data.customer.loaded = false;
        f->data.customer.dto_Cial = 0;
        // The update has no condition, so it must run before C9 is added; otherwise C9 would get 4
        // as well and the wrong customer's row could no longer be told apart.
        f->exec(QStringLiteral("UPDATE clients SET dto_Cial = 4"));
        f->insertRow(QStringLiteral("clients"),
                     {{QStringLiteral("codic_client"), QStringLiteral("C9")}, {QStringLiteral("dto_Cial"), 50}});
        add(QStringLiteral("A1"), 1);
        // 4 means that the signed-in customer's row was read, 50 that the last row was taken, and
        // 0 that the unread record was used as it stood.
        QCOMPARE(f->data.cartHeader.TPC_descCIAL, 4.0);
        QCOMPARE(line(0).TPC_DtoCom, 4.0);
    }
};

// Runs the private slots under a QCoreApplication, so no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCartLines)
#include "tst_cart_lines.moc"
