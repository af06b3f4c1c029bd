/*
 * Runs the configuration readers against a small database and checks the three places they write
 * to: the edition settings in the app, the customer, payment and configuration data beside it, and
 * the tables that are cleaned on the way. A slot first presets settings and inserts rows, then
 * reads, then compares, and that order matters because the result depends on both the preset
 * values and the rows. Settings are often preset to the opposite of the expected value, so a
 * reader that writes nothing fails. A few slots call the smaller functions directly, to test one
 * rule without a full read.
 */
#include "data/customer_switches.h"
#include "data/readers_configuration.h"

#include "reader_test_support.h"

#include <QtTest>

#include <optional>

using namespace ReaderTestSupport;

// The fixture starts with an empty configuration table and with "U1" signed in; tests that need
// another user set f().app.user before the call that depends on it.
class TestReadersConfiguration
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // Returns a reference, so an assignment through it changes the very settings that
    // readConfiguration() receives with f().app.
    EditionSettings &settings() { return f().app.settings; }

    void readConfigurationRow(Row row)
    {
        // Settings must be preset before this helper is called, because it inserts and reads in
        // one go. A failing QVERIFY returns only from the helper; the test is then already marked
        // as failed, though its remaining lines still run.
        QVERIFY(f().insert(QStringLiteral("configuration"), row));
        readConfiguration(f().app, *f().data);
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void anEmptyTableGetsOneRowWhoseNullsOverrideTheEdition()
    {
        // These presets differ from what a NULL column yields, so each comparison below proves
        // that the reader replaced the edition's value instead of leaving it alone.
        settings().showHistorico = true;
        settings().showMarcas = true;
        settings().showPreus = true;
        settings().ventaSiConcertado = true;
        settings().bloquearVentaImporteMinimo = 50;
        settings().tipoCatalogo = 1;
        checkConfiguration(f().app, *f().data);
        checkConfiguration(f().app, *f().data); // a second run finds the row
        // Two calls, one row: the second must find the row with ID 1 and not add another.
        QCOMPARE(f().scalar(QStringLiteral("SELECT COUNT(*) FROM configuration")).toInt(), 1);
        QCOMPARE(f().scalar(QStringLiteral("SELECT ID FROM configuration")).toInt(), 1);

        // The row that was just created holds NULLs. They read as false for the switches, 0.0 for
        // the minimum amount and 2 for the catalogue type.
        readConfiguration(f().app, *f().data);
        QCOMPARE(settings().showHistorico, false);
        QCOMPARE(settings().showMarcas, false);
        QCOMPARE(settings().showPreus, false);
        QCOMPARE(settings().bloquearVentaSinStock, false);
        QCOMPARE(settings().ventaSiConcertado, false);
        QCOMPARE(settings().bloquearVentaImporteMinimo, 0.0);
        QCOMPARE(settings().tipoCatalogo, 2);
        // A column that exists but holds NULL is still contained, and isNull() tells the two
        // states apart. The lower-case and upper-case names must reach the same column.
        QVERIFY(f().data->configuration.contains(QStringLiteral("ordenpro")));
        QVERIFY(f().data->configuration.isNull(QStringLiteral("ORDENPRO"))); // any letter case
    }

    void columnsMatchInAnyLetterCase()
    {
        // A package may bring the table with its own spelling of the column names.
        QVERIFY(f().run(QStringLiteral("DROP TABLE configuration")));
        // The new table has just three columns, so this read also has to cope with all the other
        // configuration columns being absent.
        QVERIFY(
            f().run(QStringLiteral("CREATE TABLE CONFIGURATION (ID int, PREUCATALEG bit, urlfacebook nvarchar(100))")));
        readConfigurationRow({{"ID", 1}, {"PREUCATALEG", 1}, {"urlfacebook", "https://fb.example"}});
        QVERIFY(settings().showPreus);
        QCOMPARE(settings().urlFacebook, QStringLiteral("https://fb.example"));
    }

    void highlightSeconds_data()
    {
        QTest::addColumn<QVariant>("seconds");
        QTest::addColumn<int>("milliseconds");
        // Both NULL and 0 mean that no time is set, so the preset 4000 ms stays. A positive value
        // is converted from seconds: 6 becomes 6 * 1000 = 6000.
        QTest::newRow("NULL keeps") << null() << 4000;
        QTest::newRow("0 keeps") << QVariant(0) << 4000;
        QTest::newRow("6 s") << QVariant(6) << 6000;
    }
    void highlightSeconds()
    {
        QFETCH(QVariant, seconds);
        QFETCH(int, milliseconds);
        settings().msHighlights = 4000;
        readConfigurationRow({{"ID", 1}, {"SegundosHighlights", seconds}});
        QCOMPARE(settings().msHighlights, milliseconds);
    }

    void catalogueTypeMovesOffHiddenViews_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<bool>("hideList");
        QTest::addColumn<bool>("hideImages");
        QTest::addColumn<bool>("hideReplenishment");
        QTest::addColumn<int>("expected");
        // The expected numbers stand for the views: 1 is the list, 2 the image grid and 3
        // replenishment. Here the wanted view is shown, so it is kept.
        QTest::newRow("list shown") << QVariant("Lista") << false << false << false << 1;
        QTest::newRow("list hidden") << QVariant("Lista") << true << false << false << 2;
        // The move skips hidden views: the list (1) is hidden, the grid (2) is hidden as well, so
        // the catalogue opens on replenishment (3).
        QTest::newRow("list and images hidden") << QVariant("Lista") << true << true << false << 3;
        QTest::newRow("NULL is the grid") << null() << false << false << false << 2;
        // With the grid hidden the choice goes back to the list, and not onward to replenishment,
        // although both are shown.
        QTest::newRow("grid hidden") << QVariant("Imagenes") << false << true << false << 1;
        QTest::newRow("grid and list hidden") << QVariant("Imagenes") << true << true << false << 3;
        QTest::newRow("replenishment hidden") << QVariant(QStringLiteral("Reposición")) << false << false << true << 1;
        QTest::newRow("replenishment and list hidden")
            << QVariant(QStringLiteral("Reposición")) << true << false << true << 3;
    }
    void catalogueTypeMovesOffHiddenViews()
    {
        QFETCH(QVariant, type);
        QFETCH(bool, hideList);
        QFETCH(bool, hideImages);
        QFETCH(bool, hideReplenishment);
        QFETCH(int, expected);
        // The columns say what to hide while productListVisible says what to show, so the sense is
        // reversed between the row and the setting.
        readConfigurationRow({{"ID", 1},
                              {"TipoCatalogo", type},
                              {"EsconderVistaLista", hideList ? 1 : 0},
                              {"EsconderVistaCatalogo", hideImages ? 1 : 0},
                              {"EsconderVistaReposicion", hideReplenishment ? 1 : 0}});
        QCOMPARE(settings().tipoCatalogo, expected);
        QCOMPARE(settings().productListVisible, !hideList);
        // Each view that is not hidden adds one entry: with list and images hidden the sum is 0 +
        // 0 + 1 = 1.
        QCOMPARE(f().app.catalogueViews.size(), int(!hideList) + int(!hideImages) + int(!hideReplenishment));
    }

    void cardPayment_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("merchant");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expectedUrl");
        QTest::addColumn<bool>("active");
        // With no address of its own the shop gets the default one, built from the makerWebHost
        // that the test sets to pay.example.
        QTest::newRow("default install") << ""
                                         << "M1"
                                         << "K1"
                                         << "https://pay.example/install/TPV_Trestal" << true;
        QTest::newRow("no scheme gets https") << "tpv.example/pay"
                                              << "M1"
                                              << "K1"
                                              << "https://tpv.example/pay" << true;
        QTest::newRow("https kept") << "https://tpv.example/pay"
                                    << "M1"
                                    << "K1"
                                    << "https://tpv.example/pay" << true;
        // An explicit http scheme is left as it is; https is added only where the address names no
        // scheme.
        QTest::newRow("http kept") << "http://tpv.example"
                                   << "M1"
                                   << "K1"
                                   << "http://tpv.example" << true;
        // The address is still stored when the merchant or the key is missing; only the active
        // flag goes off.
        QTest::newRow("no merchant") << "https://tpv.example"
                                     << ""
                                     << "K1"
                                     << "https://tpv.example" << false;
        QTest::newRow("no key") << "https://tpv.example"
                                << "M1"
                                << ""
                                << "https://tpv.example" << false;
    }
    void cardPayment()
    {
        QFETCH(QString, url);
        QFETCH(QString, merchant);
        QFETCH(QString, key);
        QFETCH(QString, expectedUrl);
        QFETCH(bool, active);
        settings().makerWebHost = QStringLiteral("pay.example");
        // Both flags start as the opposite of the expected result, so the reader has to switch
        // them on in the complete cases and off in the incomplete ones.
        settings().pagoTPVPedido = !active;
        settings().pagoTPVCobros = !active;
        // The receipts flag follows the card payment only when there are receipts. Without this
        // row it would keep its preset value, as paymentWithoutReceiptsKeepsTheReceiptsFlag()
        // shows.
        QVERIFY(f().insert(QStringLiteral("CapCobros"), {{"num_factura", 1}}));
        readConfigurationRow(
            {{"ID", 1}, {"TPV_Url", url}, {"TPV_Comercio", merchant}, {"TPV_Terminal", "1"}, {"TPV_Clave", key}});
        const PaymentSettings &tpv = f().data->paymentSettings;
        QCOMPARE(tpv.url, expectedUrl);
        QCOMPARE(tpv.activo, active);
        QCOMPARE(tpv.clave, key);
        QCOMPARE(settings().pagoTPVPedido, active);
        QCOMPARE(settings().pagoTPVCobros, active);
    }

    // The merchant's key travels to the default install: over TLS, but for a gateway on this
    // very device, whose traffic never leaves it.
    void defaultPaymentAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a web host") << "pay.example"
                                    << "https://pay.example/install/TPV_Trestal";
        QTest::newRow("a web host and port") << "pay.example:8443"
                                             << "https://pay.example:8443/install/TPV_Trestal";
        // The port is not part of the loopback decision, and it is carried over into the address.
        QTest::newRow("loopback") << "127.0.0.1:8080"
                                  << "http://127.0.0.1:8080/install/TPV_Trestal";
        QTest::newRow("localhost") << "localhost"
                                   << "http://localhost/install/TPV_Trestal";
        // The whole host has to match, not just its beginning: this name starts with the loopback
        // digits but belongs to a web host, so it gets https.
        QTest::newRow("a host named like loopback") << "127.0.0.1.pay.example"
                                                    << "https://127.0.0.1.pay.example/install/TPV_Trestal";
        // Without a host there is nothing to build on, and the result is an empty address instead
        // of a scheme and path with no host between them.
        QTest::newRow("no host") << ""
                                 << "";
    }
    void defaultPaymentAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        // The first argument is the configured address. It is empty here so that the default is
        // built from the host.
        QCOMPARE(paymentAddress(QString(), host), expected);
    }

    void paymentWithoutReceiptsKeepsTheReceiptsFlag()
    {
        // CapCobros has no rows in this test, so complete payment data turns on payment for orders
        // while the receipts flag stays at this preset.
        settings().pagoTPVCobros = false;
        readConfigurationRow(
            {{"ID", 1}, {"TPV_Url", "https://t"}, {"TPV_Comercio", "M"}, {"TPV_Terminal", "1"}, {"TPV_Clave", "K"}});
        QVERIFY(settings().pagoTPVPedido);
        QVERIFY(!settings().pagoTPVCobros);
    }

    void deliveryChoiceNeedsAddresses_data()
    {
        QTest::addColumn<bool>("withAddress");
        QTest::newRow("no addresses") << false;
        QTest::newRow("one address") << true;
    }
    void deliveryChoiceNeedsAddresses()
    {
        QFETCH(bool, withAddress);
        settings().mostrarInfoPedidoEntrega = false;
        // The row asks for the choice in both cases. Only a stored delivery address makes it take
        // effect, and then the delivery information is switched on along with it.
        if (withAddress)
            QVERIFY(f().insert(QStringLiteral("DireccionEnvioClients"), {{"codigo", 1}, {"dom_entrega", "Street 1"}}));
        readConfigurationRow({{"ID", 1}, {"SeleccionarDireccion", 1}});
        QCOMPARE(settings().selEntrega, withAddress);
        QCOMPARE(settings().mostrarInfoPedidoEntrega, withAddress);
    }

    void hiddenBrandsMoveTheDefaultFilter()
    {
        // A default filter on brands would point at something the customer cannot see once
        // VerMarcas is 0, so the reader replaces it with the product filter.
        settings().filtroDefectoCategoria = QStringLiteral("marcas");
        readConfigurationRow({{"ID", 1}, {"VerMarcas", 0}});
        QCOMPARE(settings().filtroDefectoCategoria, QStringLiteral("producte"));
    }

    void theCompanyWithItsOwnValuesTakesOnlyTheFirstGroup()
    {
        // The company name decides which columns count. For this one MostrarHistorico = 0 is
        // ignored and showHistorico stays true, while preucataleg and UrlFacebook, which lie
        // outside the first group, still apply.
        settings().nomEmpresa = QStringLiteral("Tivoldra");
        settings().showHistorico = true;
        settings().showPreus = false;
        readConfigurationRow(
            {{"ID", 1}, {"MostrarHistorico", 0}, {"preucataleg", 1}, {"UrlFacebook", "https://fb.example"}});
        QCOMPARE(settings().showHistorico, true);
        QCOMPARE(settings().showPreus, true);
        QCOMPARE(settings().urlFacebook, QStringLiteral("https://fb.example"));
    }

    void priceDecimalsOfZeroBecomeTwo()
    {
        // The correction does not depend on a configured value: the test inserts no configuration
        // row, and 0 still becomes 2.
        settings().decPreus = 0;
        readConfiguration(f().app, *f().data);
        QCOMPARE(settings().decPreus, 2);
    }

    void onlyTheSignedInCustomersOwnRowIsRead_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("hasOwnRow");
        // C2 is inserted ahead of C1, so a reader that simply kept the last row would end up with
        // the wrong customer.
        QTest::newRow("own row before another's") << "C2" << true;
        // No row belongs to U1, so taking over whichever customer comes first would show up here.
        QTest::newRow("other customers' rows only") << "U1" << false;
    }
    void onlyTheSignedInCustomersOwnRowIsRead()
    {
        QFETCH(QString, user);
        QFETCH(bool, hasOwnRow);
        f().app.user = user;
        // The NULL discounts must read as 0.0. C1's discount of 3 is there to be noticed if it
        // leaks into the result for C2 or U1.
        QVERIFY(f().insert(QStringLiteral("clients"),
                           {{"codic_client", "C2"},
                            {"descompte", null()},
                            {"dto_Cial", null()},
                            {"codi_entrega", null()},
                            {"num_dispositivo", 20240315123456LL}}));
        QVERIFY(f().insert(QStringLiteral("clients"), {{"codic_client", "C1"}, {"descompte", 3}}));
        readConfiguration(f().app, *f().data);
        const Customer &customer = f().data->customer;
        // Without a row of their own the user gets an empty customer and a discount of 0. The
        // checks after this block need a loaded customer, hence the early return.
        if (!hasOwnRow) {
            QVERIFY(!customer.loaded);
            QCOMPARE(customer.codic_client, QString());
            QCOMPARE(f().data->earlyPaymentDiscountPercent, 0.0);
            return;
        }
        QVERIFY(customer.loaded);
        QCOMPARE(customer.codic_client, QStringLiteral("C2"));
        QCOMPARE(customer.dto_Cial, 0.0);
        QCOMPARE(f().data->earlyPaymentDiscountPercent, 0.0);
        // The number is far beyond the 32-bit limit of 2147483647, so it needs a 64-bit type all
        // the way from the database to the field.
        QCOMPARE(customer.num_dispositivo, 20240315123456LL); // 14 digits stay exact
        // A NULL column can be told from a filled one after loading, even where the typed field
        // only holds a default.
        QVERIFY(customer.isNull(QStringLiteral("codi_entrega")));
        QVERIFY(!customer.isNull(QStringLiteral("codic_client")));
    }

    void anotherUserNeverSeesThePreviousCustomer()
    {
        f().app.user = QStringLiteral("C1");
        QVERIFY(f().insert(QStringLiteral("clients"), {{"codic_client", "C1"}, {"descompte", 4}}));
        readConfiguration(f().app, *f().data);
        QCOMPARE(f().data->earlyPaymentDiscountPercent, 4.0);

        // With the row gone, the next read finds no customer. The one already loaded stays because
        // the user has not changed.
        QVERIFY(f().run(QStringLiteral("DELETE FROM clients")));
        readConfiguration(f().app, *f().data);
        QCOMPARE(f().data->customer.codic_client, QStringLiteral("C1")); // the same user keeps it

        // Changing the user is what discards the old customer: there is still no row to load, yet
        // the code, the loaded flag and the 4 percent discount must all be reset.
        f().app.user = QStringLiteral("U2");
        readConfiguration(f().app, *f().data);
        QVERIFY(!f().data->customer.loaded);
        QCOMPARE(f().data->customer.codic_client, QString());
        QCOMPARE(f().data->earlyPaymentDiscountPercent, 0.0);
    }

    void theCleaningRemovesWhatTheCatalogueMustNotSee()
    {
        // C2 is the trap in this list: ";C2" occurs inside ";C1;C22;", but ";C2;" does not. A
        // match without the closing separator would wrongly keep C2.
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A1"}, {"idcategoria", ";C1;C22;"}}));
        // The same list again, one without its framing and one with none at all.
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A2"}, {"idcategoria", ";C1;C22;"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A3"}, {"idcategoria", "C4;C5"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A4"}, {"idcategoria", null()}}));
        for (const char *category : {"C1", "C2", "C22", "C4", "C5", "C6"})
            QVERIFY(f().insert(QStringLiteral("categorias"), {{"codigo", category}}));
        // This T price is the only one that goes, because the next row is an E price for the same
        // article and unit. The T and E pair with NULL units both stay, and so does the T price in
        // UD, which has no E price beside it.
        QVERIFY(
            f().insert(QStringLiteral("tarixprodu"), {{"codic_article", "A1"}, {"tipo", "T"}, {"unidadmedida", "KG"}}));
        QVERIFY(
            f().insert(QStringLiteral("tarixprodu"), {{"codic_article", "A1"}, {"tipo", "E"}, {"unidadmedida", "KG"}}));
        QVERIFY(f().insert(QStringLiteral("tarixprodu"),
                           {{"codic_article", "A1"}, {"tipo", "T"}, {"unidadmedida", null()}}));
        QVERIFY(f().insert(QStringLiteral("tarixprodu"),
                           {{"codic_article", "A1"}, {"tipo", "E"}, {"unidadmedida", null()}}));
        QVERIFY(
            f().insert(QStringLiteral("tarixprodu"), {{"codic_article", "A1"}, {"tipo", "T"}, {"unidadmedida", "UD"}}));
        // Another article's special price in the same unit shadows nothing here.
        QVERIFY(
            f().insert(QStringLiteral("tarixprodu"), {{"codic_article", "A2"}, {"tipo", "T"}, {"unidadmedida", "KG"}}));
        f().app.user = QStringLiteral("O'Brien");
        QVERIFY(f().insert(QStringLiteral("clients"), {{"codic_client", "O'Brien"}}));
        QVERIFY(f().insert(QStringLiteral("LinVentaTemp"), {{"idlinea", 1}, {"codic_client", "O'Brien"}}));
        QVERIFY(f().insert(QStringLiteral("LinVentaTemp"), {{"idlinea", 2}, {"codic_client", "Other"}}));
        // One unit row is enough to keep units in use. Without it they would be blanked, as in
        // withoutUnitRowsUnitsAreSwitchedOff(), and the prices below would lose their KG and UD.
        QVERIFY(f().insert(QStringLiteral("unidadmedida"), {{"codigo", "KG"}}));

        readConfiguration(f().app, *f().data);
        // The codes are sorted as text, which puts C22 before C4. C2 and C6 are missing because no
        // article lists them.
        QCOMPARE(f().scalar(QStringLiteral(
                                "SELECT group_concat(codigo) FROM (SELECT codigo FROM categorias ORDER BY codigo)"))
                     .toString(),
                 QStringLiteral("C1,C22,C4,C5"));
        // IFNULL makes the rows without a unit visible: joining text with NULL gives NULL, and
        // group_concat leaves NULLs out, so these rows would vanish from the result.
        QCOMPARE(f().scalar(QStringLiteral("SELECT group_concat(tipo || IFNULL(unidadmedida, '-')) FROM "
                                           "(SELECT * FROM tarixprodu ORDER BY id)"))
                     .toString(),
                 QStringLiteral("EKG,T-,E-,TUD,TKG"));
        QCOMPARE(f().scalar(QStringLiteral("SELECT group_concat(idlinea) FROM LinVentaTemp")).toString(),
                 QStringLiteral("1"));
    }

    void withoutUnitRowsUnitsAreSwitchedOff()
    {
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A1"}, {"unidadmedida", "KG"}, {"unidadmedidaventa", "CAJ"}}));
        QVERIFY(
            f().insert(QStringLiteral("tarixprodu"), {{"codic_article", "A1"}, {"tipo", "T"}, {"unidadmedida", "KG"}}));
        readConfiguration(f().app, *f().data);
        // The lone separator shows that both columns hold empty strings. If either were NULL the
        // whole expression would be NULL and would read as an empty text.
        QCOMPARE(f().scalar(QStringLiteral("SELECT unidadmedida || '|' || unidadmedidaventa FROM articles")).toString(),
                 QStringLiteral("|"));
        QCOMPARE(f().scalar(QStringLiteral("SELECT unidadmedida FROM tarixprodu")).toString(), QString());
    }

    void presenceFlags_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<bool>("tariffScale");
        QTest::addColumn<bool>("discountScale");
        QTest::addColumn<bool>("routes");
        // An empty table name means that nothing is inserted, which gives the baseline with every
        // flag off.
        QTest::newRow("nothing") << ""
                                 << "" << QVariant() << false << false << false << false;
        QTest::newRow("documents") << "DOCUMENTOSCOMERCIALES"
                                   << "NOMBRE" << QVariant("d") << true << false << false << false;
        // A price row counts as a scale only with a minimum quantity above zero: 5 sets the flag,
        // while 0 and NULL in the next two rows do not.
        QTest::newRow("tariff scale") << "tarixprodu"
                                      << "cant_minima" << QVariant(5) << false << true << false << false;
        QTest::newRow("tariff minimum 0") << "tarixprodu"
                                          << "cant_minima" << QVariant(0) << false << false << false << false;
        QTest::newRow("tariff minimum NULL") << "tarixprodu"
                                             << "cant_minima" << QVariant() << false << false << false << false;
        QTest::newRow("discount scale") << "descxclixpro"
                                        << "cant_minima" << QVariant(2) << false << false << true << false;
        // With a table but no column the test inserts a row of defaults: for weekly routes the
        // presence of a row is enough.
        QTest::newRow("weekly routes") << "RUTES_SEMANALS"
                                       << "" << QVariant() << false << false << false << true;
    }
    void presenceFlags()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, documents);
        QFETCH(bool, tariffScale);
        QFETCH(bool, discountScale);
        QFETCH(bool, routes);
        // Table and column names cannot be bound as SQL parameters, so they are put into the text,
        // while the value is still bound.
        if (!column.isEmpty())
            QVERIFY(f().run(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {value}));
        else if (!table.isEmpty())
            QVERIFY(f().run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
        readConfiguration(f().app, *f().data);
        QCOMPARE(f().app.hasCommercialDocuments, documents);
        QCOMPARE(f().app.hasQuantityPrices, tariffScale);
        QCOMPARE(f().app.hasQuantityDiscounts, discountScale);
        QCOMPARE(f().data->hasWeeklyRoutes, routes);
    }

    void remoteSettingsAreAskedOnlyWithAServer_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("asked");
        QTest::newRow("no server") << "" << 0;
        QTest::newRow("server") << "http://127.0.0.1:1" << 1;
    }
    void remoteSettingsAreAskedOnlyWithAServer()
    {
        QFETCH(QString, host);
        QFETCH(int, asked);
        settings().hostNdController = host;
        QStringList users;
        // The hook records the user instead of sending a request. It captures the local list by
        // reference, so it must not be called after this slot has returned.
        f().data->hooks.requestRemoteSettings = [&users](const QString &user) { users.append(user); };
        readConfiguration(f().app, *f().data);
        QCOMPARE(users.size(), asked);
        // first() must not be called on an empty list, so the user is compared only where a
        // request is expected.
        if (asked)
            QCOMPARE(users.first(), QStringLiteral("U1"));
    }

    void agreedPricesRestrictTheCatalogue()
    {
        // These two settings let agreed prices restrict the catalogue and change its colour. The
        // saved edition values below are what the settings must return to later.
        settings().catalogoHabitualesSiConcertados = true;
        settings().colorHabitualesSiConcertados = true;
        f().app.savedEditionValues.ocultarAccesoCatalogoEntero = false;
        f().app.savedEditionValues.filtrarSiemprePorHabituales = false;
        f().app.savedEditionValues.colorHabituales = Colour::fromRgb255(237, 145, 33);
        // The clients table has no such column until this statement adds it, so it has to run
        // before the insert that fills it.
        QVERIFY(f().run(QStringLiteral("ALTER TABLE clients ADD COLUMN Concertados bit")));
        f().app.user = QStringLiteral("C1");
        QVERIFY(f().insert(QStringLiteral("clients"), {{"codic_client", "C1"}, {"Concertados", 1}}));
        readConfiguration(f().app, *f().data);
        // C1 has agreed prices, so both restrictions go on and the colour becomes black in place
        // of the saved 237, 145, 33.
        QVERIFY(settings().ocultarAccesoCatalogoEntero);
        QVERIFY(settings().filtrarSiemprePorHabituales);
        QCOMPARE(settings().colorHabituales, Colour::fromRgb255(0, 0, 0));

        f().app.user.clear(); // signed out: the edition's values come back
        // No full read is needed on signing out: with no user, each of the two functions puts back
        // its own part from savedEditionValues.
        applyAgreedProductsCatalogue(f().app, *f().data);
        applyAgreedProductsColour(f().app, *f().data);
        QVERIFY(!settings().ocultarAccesoCatalogoEntero);
        QVERIFY(!settings().filtrarSiemprePorHabituales);
        QCOMPARE(settings().colorHabituales, Colour::fromRgb255(237, 145, 33));
    }

    void couponPlaces_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<bool>("showCupones");
        QTest::addColumn<bool>("anywhere");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("cart");
        // Without a user there are no coupons in any place, even though the mode names both and
        // the edition has them on.
        QTest::newRow("nobody signed in") << "" << QVariant("list_and_cart") << true << false << false << false;
        QTest::newRow("cart") << "U1" << QVariant("cart") << false << true << false << true;
        QTest::newRow("list and cart") << "U1" << QVariant("list_and_cart") << false << true << true << true;
        // An empty or NULL mode leaves the decision to the edition's showCupones: off means
        // nowhere, and on means the list but not the cart.
        QTest::newRow("empty, edition off") << "U1" << QVariant("") << false << false << false << false;
        QTest::newRow("NULL, edition on") << "U1" << QVariant() << true << true << true << false;
        // An unknown mode still counts as coupons being shown somewhere, but it opens neither the
        // list nor the cart.
        QTest::newRow("unknown mode") << "U1" << QVariant("other") << false << true << false << false;
    }
    void couponPlaces()
    {
        QFETCH(QString, user);
        QFETCH(QVariant, mode);
        QFETCH(bool, showCupones);
        QFETCH(bool, anywhere);
        QFETCH(bool, list);
        QFETCH(bool, cart);
        settings().showCupones = showCupones;
        QVERIFY(f().run(QStringLiteral(
            "ALTER TABLE configuration ADD COLUMN VisualizacionCupon nvarchar(20)"))); // a package column
        readConfigurationRow({{"ID", 1}, {"VisualizacionCupon", mode}});
        // The user is set after the read, so shouldShowCoupons() has to look at who is signed in
        // at the moment it is called.
        f().app.user = user;
        QCOMPARE(shouldShowCoupons(f().app, *f().data), anywhere);
        QCOMPARE(shouldShowCoupons(f().app, *f().data, CouponPlace::List), list);
        QCOMPARE(shouldShowCoupons(f().app, *f().data, CouponPlace::Cart), cart);
    }

    void highlightsExistOnlyWithRows()
    {
        updateExistHighlights(f().app, *f().data);
        QVERIFY(!f().app.existHighlights);
        QVERIFY(f().insert(QStringLiteral("HIGHLIGHTS"), {{"NOM", "h"}}));
        // The flag is a stored result, not a live query, so it has to be updated again after the
        // row goes in.
        updateExistHighlights(f().app, *f().data);
        QVERIFY(f().app.existHighlights);
    }
};

// This variant creates a QCoreApplication, so the tests run without a display. The .moc file is
// included because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestReadersConfiguration)
#include "tst_readers_configuration.moc"
