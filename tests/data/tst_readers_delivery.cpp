/*
 * Checks how the delivery address list gets its default entry and how shipping charges are worked
 * out from the carrier, tax and configuration tables. The address tests insert address and
 * customer rows, call readDeliveryAddresses and compare the list, flattened to strings by
 * entries(). The charges test also sets values in f().app.settings and data() by hand before
 * readShippingCharges, which takes them as input. Data rows reuse the same keys, so they rely on
 * startFixture giving each one tables without the previous row's inserts.
 */
#include "data/readers_delivery.h"

#include "reader_test_support.h"

#include <QtTest>

#include <optional>

using namespace ReaderTestSupport;

class TestReadersDelivery
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // The entries as "id:street:number:default".
    QStringList entries() const
    {
        // An entry without codigo_entrega shows "-", which keeps it apart from a real number 0, as
        // in "fiscal:Main 1:0:1". std::as_const stops the range loop from detaching the Qt
        // container.
        QStringList shown;
        for (const DeliveryAddress &entry : std::as_const(m_fixture->data->deliveryAddresses)) {
            shown.append(QStringLiteral("%1:%2:%3:%4")
                             .arg(entry.id, entry.dom_entrega,
                                  entry.codigo_entrega ? QString::number(*entry.codigo_entrega) : QStringLiteral("-"))
                             .arg(entry.defecte));
        }
        return shown;
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void theDefaultAddress_data()
    {
        QTest::addColumn<QVariant>("number");    // codi_entrega of the customer row
        QTest::addColumn<QVariant>("street");    // dom_entrega
        QTest::addColumn<QVariant>("fiscal");    // domicili
        QTest::addColumn<bool>("withAddresses"); // codes 1 "Street 1" and 3 "Street 3" flagged default
        QTest::addColumn<QStringList>("expected");
        // Number and street point at different entries, 3 and "Street 1"; the number decides and
        // the street is ignored.
        QTest::newRow("numbered address wins") << QVariant(3) << QVariant("Street 1") << QVariant() << true
                                               << QStringList{"DirEntrega:Street 1:1:0", "DirEntrega:Street 3:3:1"};
        // No entry has number 8, so the street picks entry 1. The flag stored on entry 3 must be
        // cleared, leaving a single default.
        QTest::newRow("unknown number falls to the street")
            << QVariant(8) << QVariant("Street 1") << QVariant() << true
            << QStringList{"DirEntrega:Street 1:1:1", "DirEntrega:Street 3:3:0"};
        // Here both stored entries lose out: entry 3 drops its flag and the added entry, which has
        // no number, becomes the default.
        QTest::newRow("street no entry has is added")
            << QVariant() << QVariant("Elsewhere 9") << QVariant() << true
            << QStringList{"DirEntrega:Street 1:1:0", "DirEntrega:Street 3:3:0",
                           "DirEntregaClientDefecte:Elsewhere 9:-:1"};
        // An empty street counts as none, so the stored flag on entry 3 stands. "Main 1" is not
        // added, because the fiscal address is used only when there are no entries to choose from.
        QTest::newRow("flagged address") << QVariant() << QVariant("") << QVariant("Main 1") << true
                                         << QStringList{"DirEntrega:Street 1:1:0", "DirEntrega:Street 3:3:1"};
        QTest::newRow("fiscal address is added")
            << QVariant() << QVariant() << QVariant("Main 1") << false << QStringList{"fiscal:Main 1:0:1"};
        QTest::newRow("nothing at all") << QVariant() << QVariant() << QVariant() << false << QStringList{};
    }
    void theDefaultAddress()
    {
        QFETCH(QVariant, number);
        QFETCH(QVariant, street);
        QFETCH(QVariant, fiscal);
        QFETCH(bool, withAddresses);
        QFETCH(QStringList, expected);
        if (withAddresses) {
            // One row belongs to "ANY" and the other names no customer, yet both are expected in
            // the list: address rows are not filtered by customer.
            QVERIFY(f().insert(QStringLiteral("DireccionEnvioClients"),
                               {{"codigo", 1}, {"dom_entrega", "Street 1"}, {"defecte", 0}, {"codic_client", "ANY"}}));
            QVERIFY(f().insert(QStringLiteral("DireccionEnvioClients"),
                               {{"codigo", 3}, {"dom_entrega", "Street 3"}, {"defecte", 1}}));
        }
        // With three invalid values no customer row is written at all, which is the "nothing at
        // all" case. QVariant("") is valid, so the "flagged address" case does get its row.
        if (number.isValid() || street.isValid() || fiscal.isValid()) {
            QVERIFY(f().insert(QStringLiteral("clients"),
                               {{"codic_client", "U1"},
                                {"codi_entrega", number},
                                {"dom_entrega", street},
                                {"domicili", fiscal},
                                {"nom_comercial", "Bar Centre"},
                                {"cp_ent", "08001"}}));
        }
        readDeliveryAddresses(f().app, data());
        QCOMPARE(entries(), expected);
    }

    // Only the signed-in customer's own row counts, never another customer's.
    void anAddedEntryCarriesTheCustomersFields()
    {
        // Inserted ahead of U1, so a reader that simply took the first customer row would return
        // "Elsewhere" and fail below.
        QVERIFY(f().insert(QStringLiteral("clients"),
                           {{"codic_client", "C9"}, {"dom_entrega", "Other 9"}, {"nom_entrega", "Elsewhere"}}));
        QVERIFY(f().insert(QStringLiteral("clients"),
                           {{"codic_client", "U1"},
                            {"dom_entrega", "Port 2"},
                            {"nom_entrega", "Kitchen"},
                            {"pob_entrega", "Town"},
                            {"cp_ent", "08001"},
                            {"tel_entrega", "555"},
                            {"observacions", "ring twice"}}));
        readDeliveryAddresses(f().app, data());
        // No DireccionEnvioClients rows exist in this test, so the first entry can only be the one
        // built from the customer row.
        const DeliveryAddress &entry = data().deliveryAddresses.first();
        QCOMPARE(entry.nom_entrega, QStringLiteral("Kitchen"));
        QCOMPARE(entry.pob_entrega, QStringLiteral("Town"));
        QCOMPARE(entry.cp_entrega, QStringLiteral("08001"));
        QCOMPARE(entry.tel_entrega, QStringLiteral("555"));
        // The customer's "ring twice" is not carried over; the added entry keeps its remarks
        // empty.
        QCOMPARE(entry.observacions, QString());
    }

    void shippingCharges_data()
    {
        QTest::addColumn<bool>("payCarrier");
        QTest::addColumn<bool>("defaultCarrier");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("tax1");
        QTest::addColumn<double>("tax2");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("limit");
        QTest::newRow("off: start values") << false << true << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // 21 % of 10 is 2.1 and 5.2 % is 0.52, so the amount is 10 + 2.1 + 0.52 = 12.62. The limit
        // is the ImportPortes value, 150.
        QTest::newRow("10 with 21 % and 5.2 %") << true << true << 10.0 << 2.1 << 0.52 << 12.62 << 150.0;
        // The carrier row exists but is not flagged PorDefecto, so there is no base and no amount.
        // The limit is still read, unlike in the "off" case, where it stays 0.
        QTest::newRow("no default carrier") << true << false << 0.0 << 0.0 << 0.0 << 0.0 << 150.0;
    }
    void shippingCharges()
    {
        QFETCH(bool, payCarrier);
        QFETCH(bool, defaultCarrier);
        QFETCH(double, base);
        QFETCH(double, tax1);
        QFETCH(double, tax2);
        QFETCH(double, amount);
        QFETCH(double, limit);
        f().app.settings.pagoPortesAgencia = payCarrier;
        QVERIFY(f().insert(
            QStringLiteral("AGENCIAS"),
            {{"Codigo", "AG1"}, {"Portes", 10}, {"PorDefecto", defaultCarrier ? 1 : 0}, {"IvaPortes", "G"}}));
        // The product class switches with the data row so that the tax lookup finds this record
        // either way: "G" is the carrier's IvaPortes, used only when there is a default carrier.
        QVERIFY(f().insert(
            QStringLiteral("grupiva"),
            {{"codic_ivapro", defaultCarrier ? "G" : ""}, {"codic_ivaneg", "N"}, {"impost1", 21}, {"impost2", 5.2}}));
        // Has to run before the insert and the SELECT below, which both depend on the new column.
        QVERIFY(f().run(QStringLiteral("ALTER TABLE configuration ADD COLUMN ImportPortes float"))); // a package column
        QVERIFY(f().insert(QStringLiteral("configuration"), {{"ID", 1}, {"ImportPortes", 150}}));
        QSqlQuery query(f().db());
        QVERIFY(query.exec(QStringLiteral("SELECT * FROM configuration")) && query.next());
        // readShippingCharges takes the limit from this in-memory record, so the row is loaded
        // here by hand.
        data().configuration = RowRecord(query.record());
        // Matches codic_ivaneg of the grupiva row, the other half of the tax lookup.
        data().customer.codic_ivaneg = QStringLiteral("N");
        // Set to true beforehand so that finding it false afterwards proves the read resets it,
        // even when payCarrier is off.
        data().shippingCharges.aplica = true;

        readShippingCharges(f().app, data());
        const ShippingCharges &portes = data().shippingCharges;
        QVERIFY(!portes.aplica);
        QCOMPARE(portes.base, base);
        QCOMPARE(portes.importe_limite, limit);
        // Percentages of a double are not exact, and an absolute tolerance also works where the
        // expected value is 0.
        QVERIFY(qAbs(portes.importe_imp1 - tax1) < 1e-9);
        QVERIFY(qAbs(portes.importe_imp2 - tax2) < 1e-9);
        QVERIFY(qAbs(portes.importe - amount) < 1e-9);
        // The carrier code needs both the setting and a default carrier, whereas cod_imp2 is the
        // customer's "N" as soon as the setting is on.
        QCOMPARE(portes.codigo_agencia, payCarrier && defaultCarrier ? QStringLiteral("AG1") : QString());
        QCOMPARE(portes.cod_imp2, payCarrier ? QStringLiteral("N") : QString());
        // Without a default carrier the tax percents are still looked up (for no tax class).
        QCOMPARE(portes.imp1, payCarrier ? 21.0 : 0.0);
    }
};

QTEST_GUILESS_MAIN(TestReadersDelivery)
#include "tst_readers_delivery.moc"
