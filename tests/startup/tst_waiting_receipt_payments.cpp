// ctest-label: net
// A paid receipt whose script did not reach the back office goes again at the next start.
#include "startup_test_support.h"
#include "sync/receipt_outbox.h"

#include <QtTest>

using StartupTestSupport::Launch;

class TestWaitingReceiptPayments : public QObject
{
    Q_OBJECT

private slots:
    void theNextStartSendsWhatWaits()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        Receipt paid;
        paid.num_factura = 31;
        paid.serie = QStringLiteral("FV");
        paid.efecto = 1;
        paid.Importe_pendiente = 7.5;
        QDir().mkpath(launch.directories().path(Directories::Base::Documents));
        QVERIFY(ReceiptOutbox(launch.directories()).record(paid, QStringLiteral("C1"), launch.now).ok());

        launch.launch();

        QCOMPARE(launch.server().readFile(QStringLiteral("Pellamo/docs/durvel_C1_20260314092653.dll")).left(60),
                 QByteArray("UPDATE CapCobros SET liquidada=1,Importe_pendiente=0 WHERE n"));
        QVERIFY(ReceiptOutbox(launch.directories()).entries().isEmpty());
        QVERIFY(launch.alerts().shown().isEmpty());
    }
};

QTEST_MAIN(TestWaitingReceiptPayments)
#include "tst_waiting_receipt_payments.moc"
