/*
 * Checks the switches that hang on the signed-in user, the customer's row and the edition's
 * settings: where coupons show, when agreed prices restrict the catalogue, and whether there are
 * highlights. Most tests need no database, since rowOf builds the rows and the functions work on
 * the AppState and DataState they are given. The agreed-prices functions write into app.settings,
 * so those tests preset the fields, apply the rules and check what was set or put back. Only
 * highlights opens a real SQLite file, under a temporary root.
 */
#include "app/app_state.h"
#include "data/bound_query.h"
#include "data/customer_switches.h"
#include "data/data_state.h"
#include "data/shared_connection.h"

#include "schema_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include <optional>

namespace {

// A row as a reader keeps it, built without a database; an invalid value is a NULL column.
RowRecord rowOf(std::initializer_list<std::pair<const char *, QVariant>> columns)
{
    QSqlRecord record;
    for (const auto &[name, value] : columns) {
        // The field takes its type from the value. An invalid value has none to give, so its
        // column is declared as text, and setting the invalid value leaves the field null.
        QSqlField field(QString::fromLatin1(name), value.isValid() ? value.metaType() : QMetaType::fromType<QString>());
        field.setValue(value);
        record.append(field);
    }
    return RowRecord(record);
}

// The customer as the configuration reader leaves it, with the package's Concertados column.
void loadCustomer(DataState &data, const QVariant &concertados)
{
    // Starting from a new Customer drops what an earlier load left behind.
    data.customer = Customer();
    data.customer.loaded = true;
    data.customer.codic_client = QStringLiteral("C1");
    data.customer.row = rowOf({{"codic_client", "C1"}, {"Concertados", concertados}});
}

// Has to differ from black, the colour the rule sets, or the checks could not tell a restored
// colour from a restricted one.
const Colour editionColour = Colour::fromRgb255(237, 145, 33);
const Colour black = Colour::fromRgb255(0, 0, 0);

} // namespace

class TestCustomerSwitches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix an order of decisions. Without a user there are no coupons; then a
    // VisualizacionCupon that isn't empty decides alone; when it is empty, NULL or unread,
    // showCupones decides, and it opens the list but not the cart.
    void couponPlaces_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("hasConfiguration");
        QTest::addColumn<QVariant>("mode"); // VisualizacionCupon
        QTest::addColumn<bool>("showCupones");
        QTest::addColumn<bool>("anywhere");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("cart");
        QTest::newRow("nobody signed in, list and cart")
            << "" << true << QVariant("list_and_cart") << true << false << false << false;
        QTest::newRow("nobody signed in, no configuration")
            << "" << false << QVariant() << true << false << false << false;
        QTest::newRow("list") << "U1" << true << QVariant("list") << false << true << true << false;
        QTest::newRow("cart") << "U1" << true << QVariant("cart") << false << true << false << true;
        QTest::newRow("list and cart") << "U1" << true << QVariant("list_and_cart") << false << true << true << true;
        QTest::newRow("invisible beats the edition")
            << "U1" << true << QVariant("invisible") << true << false << false << false;
        QTest::newRow("empty, edition off") << "U1" << true << QVariant("") << false << false << false << false;
        QTest::newRow("empty, edition on") << "U1" << true << QVariant("") << true << true << true << false;
        QTest::newRow("NULL, edition on") << "U1" << true << QVariant() << true << true << true << false;
        QTest::newRow("no configuration read, edition on")
            << "U1" << false << QVariant() << true << true << true << false;
        QTest::newRow("no configuration read, edition off")
            << "U1" << false << QVariant() << false << false << false << false;
        // A mode that isn't known still isn't empty or invisible, so coupons count as shown
        // somewhere while neither place is named. The row below puts List with a capital in the
        // same group: it opens no list, even with showCupones on.
        QTest::newRow("unknown mode: anywhere only")
            << "U1" << true << QVariant("other") << false << true << false << false;
        QTest::newRow("modes are exact") << "U1" << true << QVariant("List") << true << true << false << false;
    }
    void couponPlaces()
    {
        QFETCH(QString, user);
        QFETCH(bool, hasConfiguration);
        QFETCH(QVariant, mode);
        QFETCH(bool, showCupones);
        QFETCH(bool, anywhere);
        QFETCH(bool, list);
        QFETCH(bool, cart);
        AppState app;
        DataState data;
        app.user = user;
        app.settings.showCupones = showCupones;
        // Without this the configuration stays as DataState makes it, which is not the same as a
        // row whose column is NULL; both have to lead to the same answers.
        if (hasConfiguration)
            data.configuration = rowOf({{"ID", 1}, {"VisualizacionCupon", mode}});
        // Leaving out the place has to mean Anywhere.
        QCOMPARE(shouldShowCoupons(app, data), anywhere);
        QCOMPARE(shouldShowCoupons(app, data, CouponPlace::Anywhere), anywhere);
        QCOMPARE(shouldShowCoupons(app, data, CouponPlace::List), list);
        QCOMPARE(shouldShowCoupons(app, data, CouponPlace::Cart), cart);
    }

    // The restriction needs a signed-in user, a customer row and a Concertados that reads as true:
    // 1, or the text 1 or true. rulesOn is true in each row here; the switched-off case has its
    // own test below.
    void agreedPricesRules_data()
    {
        QTest::addColumn<bool>("rulesOn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("customerRead");
        QTest::addColumn<QVariant>("concertados");
        QTest::addColumn<bool>("restricted"); // the customer's rule is in force
        QTest::newRow("agreed prices, 1") << true << "U1" << true << QVariant(1) << true;
        QTest::newRow("agreed prices, text 1") << true << "U1" << true << QVariant("1") << true;
        QTest::newRow("agreed prices, text true") << true << "U1" << true << QVariant("true") << true;
        QTest::newRow("no agreed prices, 0") << true << "U1" << true << QVariant(0) << false;
        QTest::newRow("no agreed prices, text 0") << true << "U1" << true << QVariant("0") << false;
        QTest::newRow("no agreed prices, text false") << true << "U1" << true << QVariant("false") << false;
        QTest::newRow("no agreed prices, empty") << true << "U1" << true << QVariant("") << false;
        QTest::newRow("no agreed prices, NULL") << true << "U1" << true << QVariant() << false;
        // The customer's row outlives the sign-out, so Concertados is still 1 and the empty user
        // alone has to lift the rule.
        QTest::newRow("signed out, last customer kept") << true << "" << true << QVariant(1) << false;
        QTest::newRow("no customer row read") << true << "U1" << false << QVariant() << false;
    }
    void agreedPricesRules()
    {
        QFETCH(bool, rulesOn);
        QFETCH(QString, user);
        QFETCH(bool, customerRead);
        QFETCH(QVariant, concertados);
        QFETCH(bool, restricted);
        AppState app;
        DataState data;
        EditionSettings &settings = app.settings;
        settings.catalogoHabitualesSiConcertados = rulesOn;
        settings.colorHabitualesSiConcertados = rulesOn;
        // The copies stand in the order ocultarAccesoCatalogoEntero, filtrarSiemprePorHabituales,
        // colorHabituales, which the checks at the end rely on.
        app.savedEditionValues = {false, true, editionColour};
        // Left over from a customer with agreed prices: what a lifted rule must undo.
        settings.ocultarAccesoCatalogoEntero = true;
        settings.filtrarSiemprePorHabituales = true;
        settings.colorHabituales = black;
        app.user = user;
        if (customerRead)
            loadCustomer(data, concertados);

        // Both calls have work to do whichever way the answer falls: a restricted customer gets
        // true, true and black, and anyone else gets the saved copies back. As the presets already
        // equal the restricted state, code that only set the rule and never lifted it would fail
        // in the unrestricted rows.
        applyAgreedProductsCatalogue(app, data);
        applyAgreedProductsColour(app, data);
        QCOMPARE(customerHasAgreedPrices(app, data), restricted);
        QCOMPARE(settings.ocultarAccesoCatalogoEntero, restricted); // the edition's false otherwise
        QCOMPARE(settings.filtrarSiemprePorHabituales, true);       // restricted, or the edition's true
        QCOMPARE(settings.colorHabituales, restricted ? black : editionColour);
    }

    // Neither rule switch is set, so this relies on a new AppState having both off. The customer
    // has agreed prices and the copies hold true, true and black, so applying a rule or restoring
    // a copy would both show in the checks.
    void rulesSwitchedOffChangeNothing()
    {
        AppState app;
        DataState data;
        app.user = QStringLiteral("U1");
        loadCustomer(data, 1);
        app.settings.ocultarAccesoCatalogoEntero = false;
        app.settings.colorHabituales = editionColour;
        app.savedEditionValues = {true, true, black}; // stale copies must not be applied
        applyAgreedProductsCatalogue(app, data);
        applyAgreedProductsColour(app, data);
        QVERIFY(!app.settings.ocultarAccesoCatalogoEntero);
        QVERIFY(!app.settings.filtrarSiemprePorHabituales);
        QCOMPARE(app.settings.colorHabituales, editionColour);
    }

    void aRuleSwitchedOnFromOutsideIsLiftedAtSignOut()
    {
        // The edition loaded with the rules off (no copies kept); the server then switched
        // them on for a customer with agreed prices.
        AppState app;
        DataState data;
        app.settings.catalogoHabitualesSiConcertados = true;
        app.settings.colorHabitualesSiConcertados = true;
        app.settings.colorHabituales = editionColour;
        app.user = QStringLiteral("U1");
        loadCustomer(data, 1);
        // No copies were set, so applying the rule has to keep the current values before it
        // overwrites them. The colour shows it: it turns black here, and editionColour can only
        // come back later from a copy taken now.
        applyAgreedProductsCatalogue(app, data);
        applyAgreedProductsColour(app, data);
        QVERIFY(app.settings.ocultarAccesoCatalogoEntero);
        QCOMPARE(app.settings.colorHabituales, black);

        // Signing out clears just the user here; the customer's row stays loaded.
        app.user.clear();
        applyAgreedProductsCatalogue(app, data);
        applyAgreedProductsColour(app, data);
        QVERIFY(!app.settings.ocultarAccesoCatalogoEntero);
        QVERIFY(!app.settings.filtrarSiemprePorHabituales);
        QCOMPARE(app.settings.colorHabituales, editionColour);

        // Applied again for the next such customer, then lifted again: still the first values.
        app.user = QStringLiteral("U2");
        // data still holds the customer with Concertados 1, so U2 counts as having agreed prices
        // without a new load.
        applyAgreedProductsCatalogue(app, data);
        app.user.clear();
        applyAgreedProductsCatalogue(app, data);
        QVERIFY(!app.settings.ocultarAccesoCatalogoEntero);
    }

    void highlights_data()
    {
        QTest::addColumn<QString>("setup"); // SQL run on a new, empty database; "-" for no database at all
        QTest::addColumn<bool>("exist");
        QTest::newRow("no database folder") << "-" << false;
        QTest::newRow("no highlights table") << "CREATE TABLE other (x)" << false;
        QTest::newRow("empty table") << "CREATE TABLE HIGHLIGHTS (NOM)" << false;
        QTest::newRow("a row") << "CREATE TABLE HIGHLIGHTS (NOM); INSERT INTO HIGHLIGHTS VALUES ('h')" << true;
        // SQLite finds a table whatever the case of its name, but comparing names in sqlite_master
        // with = is exact, so a lookup done that way would miss this one.
        QTest::newRow("name in another case")
            << "CREATE TABLE highlights (NOM); INSERT INTO highlights VALUES ('h')" << true;
    }
    void highlights()
    {
        QFETCH(QString, setup);
        QFETCH(bool, exist);
        // Declared before data and so destroyed after it, which keeps the folder in place for as
        // long as data holds its connection.
        TestRoot root;
        QVERIFY(root.isValid());
        AppState app;
        applyStorageLocations(app, root.directories());
        DataState data;
        // For the "-" row neither folder nor connection is made, so the update meets a path that
        // leads nowhere and has to answer false.
        if (setup != QLatin1String("-")) {
            QVERIFY(QDir().mkpath(QFileInfo(app.databasePath).path()));
            QVERIFY(checkDbConn(app, data, QStringLiteral("test")));
            // The statements go one by one because Qt's SQLite driver refuses several in one text.
            // Splitting at each semicolon works while no setup has one inside a value or at its
            // end, where it would leave an empty statement.
            for (const QString &statement : setup.split(QLatin1Char(';')))
                QVERIFY(BoundQuery::run(data.dbConn, statement.trimmed(), {}, QStringLiteral("test")));
        }
        // Preset to the opposite of the expected answer, so a call that leaves the field alone
        // fails in each row, those expecting false included.
        app.existHighlights = !exist;
        updateExistHighlights(app, data);
        QCOMPARE(app.existHighlights, exist);
    }
};

QTEST_GUILESS_MAIN(TestCustomerSwitches)
#include "tst_customer_switches.moc"
