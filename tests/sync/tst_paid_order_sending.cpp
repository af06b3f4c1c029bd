// ctest-label: net
#include "tst_order_sending_support.h"

#include "engine/platform/preferences.h"
#include "sync/paid_order_sending.h"

// Sending an order paid by card to a real FTP server on loopback: the back office learns it is
// paid, and a payment whose order did not reach it is kept on the device until it does.
class TestPaidOrderSending : public QObject
{
    Q_OBJECT

    static constexpr auto reference = "20240305090702_101500_C1";

    // The value of `column` in the script's INSERT INTO `table`, for statements whose text
    // values hold no comma.
    static QString valueIn(const QByteArray &script, const QString &table, const QString &column)
    {
        for (const QString &statement : QString::fromUtf8(script).split(u'\n')) {
            if (!statement.startsWith(QStringLiteral("INSERT INTO ") + table + u'('))
                continue;
            const qsizetype values = statement.indexOf(QLatin1String("VALUES"));
            const QString names = statement.mid(table.size() + 13, statement.indexOf(u')') - table.size() - 13);
            const QString list = statement.mid(values + 6).trimmed().remove(0, 1).chopped(1);
            return list.split(u',').value(names.split(u',').indexOf(column));
        }
        return {};
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aPaidOrderReachesTheBackOfficeMarkedPaid()
    {
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        f.app.user = QStringLiteral("C1");
        f.addLine(QStringLiteral("A1"), 2, 10);
        const QString remote = f.orderScriptOnServer();

        QCOMPARE(PaidOrderSending::sendPaidOrder(f.sending, QString::fromLatin1(reference)),
                 OrderSending::Outcome::Sent);

        const QByteArray script = f.server.readFile(remote);
        QCOMPARE(valueIn(script, QStringLiteral("CAPVENTA"), QStringLiteral("facturat")), QStringLiteral("1"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT facturat FROM CAPVENTA")).toInt(), 1);
        QVERIFY(!PaidOrderSending::unsentPaidOrder(f.engine.preferences(), QStringLiteral("C1")));
        QVERIFY(f.data.cartLines.isEmpty());
    }

    // The cart stays, and so does the payment, also for a later run of the app; another user
    // signed in on the device does not see it, and the cart of another order drops it.
    void aPaidOrderThatFailsToSendKeepsItsPayment()
    {
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        f.app.user = QStringLiteral("C1");
        f.addLine(QStringLiteral("A1"), 2, 10);
        const QString order = f.app.orderNumber;
        f.app.settings.ftpPass = SecretText(QStringLiteral("wrong"));

        QCOMPARE(PaidOrderSending::sendPaidOrder(f.sending, QString::fromLatin1(reference)),
                 OrderSending::Outcome::Failed);

        QCOMPARE(f.data.cartLines.size(), 1);
        QVERIFY(f.data.cartHeader.facturat);
        const Preferences laterRun(f.root.directories());
        const auto kept = PaidOrderSending::unsentPaidOrder(laterRun, QStringLiteral("C1"));
        QVERIFY(kept);
        QCOMPARE(*kept, (PaidOrderSending::PaidOrder{QStringLiteral("C1"), order, QString::fromLatin1(reference)}));
        QVERIFY(!PaidOrderSending::unsentPaidOrder(laterRun, QStringLiteral("C2")));

        // Asked for by the cart of another order, the record is stale and goes.
        QCOMPARE(PaidOrderSending::unsentPaidOrderOfCart(laterRun, QStringLiteral("C1"), order), kept);
        QVERIFY(!PaidOrderSending::unsentPaidOrderOfCart(laterRun, QStringLiteral("C1"), order + u'1'));
        QVERIFY(!PaidOrderSending::unsentPaidOrder(laterRun, QStringLiteral("C1")));
    }
};

QTEST_MAIN(TestPaidOrderSending)
#include "tst_paid_order_sending.moc"
