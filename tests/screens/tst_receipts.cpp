// ctest-label: screen
// The pending receipts: the rows, the filters, the road to the payment page and what happens
// once the page reports a paid receipt (the script on the server, the receipt gone), also
// when the server cannot be reached.
#include "modules/scene_params/payment_page_params.h"
#include "sync/receipt_outbox.h"
#include "ui/date_wheel.h"

#include "documents_fixture.h"
#include "http_fixture.h"

namespace {

// Given straight to popupSelect, so a test makes the choice without depending on where the options
// box draws its rows.
const PopupResult payOption{QStringLiteral("opcionsrec"), 1, QString()};

// Opens the screen's data with three receipts that can be listed and card payment switched on. The
// list shows them as 40, 32, 31, so row 0 is R 40, row 1 is FV 32 and row 2 is FV 31. The row
// numbers in the tests rest on that order; a receipt added here with a later date would shift
// them.
struct ReceiptsDevice : DocumentsFixture
{
    explicit ReceiptsDevice(QSize window = QSize(375, 667))
        : DocumentsFixture(window)
    {
        // Partly paid: 120 in total but 7.5 still due, so a payment that took the total instead of
        // the pending amount would show up as a wrong figure.
        addReceipt(31, QStringLiteral("FV"), QStringLiteral("20240301"), QStringLiteral("20240401"), 120, 7.5);
        addReceipt(32, QStringLiteral("FV"), QStringLiteral("20240305"), QStringLiteral("20240405"), 12.5, 12.5);
        // Nothing is due on this one. It is still listed, with its total of 7, and serves as the
        // receipt that must be refused.
        addReceipt(40, QStringLiteral("R"), QStringLiteral("20240310"), QStringLiteral("20240410"), 7, 0);
        // Two separate switches: the first decides whether a row reacts to a touch, the second
        // whether a chosen receipt can go on to the payment page. Tests turn them off one at a
        // time.
        state().settings.pagoTPVCobros = true;
        data().paymentSettings.activo = true;
    }

    // Stores a receipt and reads the receipts again. The values not passed in are the same for all
    // of them: instalment key efecto 1 and collection C 5, which return in the VALUES of the
    // uploaded script. It may also be called while the scene is open, which is how the list
    // changes during a payment.
    void addReceipt(qint64 number, const QString &series, const QString &date, const QString &due, double total,
                    double pending) const
    {
        insert(QStringLiteral("CapCobros"),
               {{"num_factura", number},
                {"serie", series},
                {"efecto", 1},
                {"fecha", date},
                {"fechavto", due},
                {"total", total},
                {"Importe_pendiente", pending},
                {"forma_pago", "TARJ"},
                {"serie_cobro", "C"},
                {"num_cobro", 5}});
        // Has to follow the insert, otherwise the new row would not be part of what is read.
        readReceipts(state(), data());
    }

    ReceiptsScene *receipts() const { return scene<ReceiptsScene>(SceneNames::receipts); }
    // The second half makes sure the scene can be reached as a ReceiptsScene, so a test that has
    // verified this may use receipts() without a check of its own.
    bool openReceipts() const { return harness->open(SceneNames::receipts) && receipts(); }
    // Keeps the order on screen, so comparing with it checks the sorting as well as the filtering.
    QList<qint64> numbers() const
    {
        QList<qint64> numbers;
        for (const Receipt &receipt : receipts()->shownReceipts())
            numbers << receipt.num_factura;
        return numbers;
    }
    // Counts the rows in the table, whatever the filters show. Together with numbers() it tells a
    // receipt that was removed from one that is just not listed.
    int storedReceipts() const { return tempRows(QStringLiteral("CapCobros")); }
    // The row's touch opens the options box; it goes without a choice and the test chooses.
    bool chooseToPay(int row) const
    {
        tapRow(row);
        harness->settle();
        // A row that opened no options box ends here with false, so the test fails at the touch
        // and not later at a missing payment page.
        if (harness->scenes().overlayName() != SceneNames::selection)
            return false;
        harness->scenes().hideOverlay();
        harness->settle();
        receipts()->popupSelect(payOption);
        harness->settle();
        return true;
    }
    std::optional<PaymentPageParams> paymentPage() const
    {
        StubScene *page = harness->stub(SceneNames::paymentPage);
        if (!page || page->openings.isEmpty())
            return std::nullopt;
        return PaymentPageParams::fromParams(page->openings.last());
    }
    // What the payment page does on a paid result: it calls the receipts scene, then shows it.
    void paymentCameBackPaid() const
    {
        harness->scenes().scene(SceneNames::receipts);
        // The call carries no receipt, so the scene itself has to remember which one was chosen.
        // It comes before the opening so that the list shown next is already the one after the
        // payment.
        dynamic_cast<ReceiptPaymentReceiver *>(receipts())->recordReceiptPaid();
        harness->open(SceneNames::receipts);
    }
};

} // namespace

class TestReceipts : public QObject
{
    Q_OBJECT

private slots:
    void theListAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    void theListAtEverySize()
    {
        QFETCH(QSize, window);
        ReceiptsDevice device(window);
        QVERIFY(device.openReceipts());
        QVERIFY(device.harness->texts().contains(text("settings_nav_documents_pending_charges")));
        const QStringList rows = device.shownRows();
        QCOMPARE(rows.size(), 3);
        // Stored dates such as 20240310 are shown as 10-03-2024. The amount is the total: this
        // receipt has 0 pending and still reads 7 €.
        QCOMPARE(rows.at(0), QStringLiteral("10-03-2024 | INVOICE  R  40 | Due. 10-04-2024 | 7 €"));
        QCOMPARE(rows.at(1), QStringLiteral("05-03-2024 | INVOICE  FV  32 | Due. 05-04-2024 | 12.5 €"));
        QVERIFY(device.harness->saveScreen(SceneNames::receipts));
        device.tapRow(1);
        device.harness->settle();
        QVERIFY(device.harness->texts().contains(text("action_pay_receipt")));
        QVERIFY(device.harness->saveScreen(SceneNames::receipts + QStringLiteral("-options")));
        device.harness->scenes().hideOverlay();
        device.harness->settle();

        // A from date equal to a receipt's date keeps it.
        device.receipts()->popupSelect(PopupResult{QStringLiteral("dates"), 1, QString()});
        QVERIFY(device.receipts()->dateWheel());
        QVERIFY(device.harness->saveScreen(SceneNames::receipts + QStringLiteral("-dates")));
        // Day, month, year: 5 March 2024, the very date of receipt 32.
        device.receipts()->dateWheel()->select(5, 3, 2024);
        // The wheel needs this time to follow the selection before the accept button is tapped.
        device.harness->advance(DateWheel::followMs);
        device.harness->tap(device.receipts()->dateWheel()->acceptRect().center());
        device.harness->advance(10);
        // Receipt 31, dated 1 March, falls before the from date and goes; 32 lies on the limit and
        // stays.
        QCOMPARE(device.numbers(), (QList<qint64>{40, 32}));
        QVERIFY(device.receipts()->isRemoveFilterShown());
        QVERIFY(device.harness->saveScreen(SceneNames::receipts + QStringLiteral("-filtered")));
    }

    void theFiltersNarrowTheList()
    {
        ReceiptsDevice device;
        QVERIFY(device.openReceipts());
        ReceiptsScene *receipts = device.receipts();
        receipts->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("fa")});
        QCOMPARE(device.numbers(), (QList<qint64>{32, 31}));
        QVERIFY(receipts->isRemoveFilterShown());
        // Closed without a result, the search overlay keeps the text in force.
        receipts->resumeSearch(std::nullopt);
        QCOMPARE(device.numbers(), (QList<qint64>{32, 31}));
        // A result with another tag than "buscar" is not a text search, so its "1" must not
        // replace the text in force.
        receipts->resumeSearch(SearchResult{QStringLiteral("taula"), QStringLiteral("1")});
        QCOMPARE(device.numbers(), (QList<qint64>{32, 31}));
        device.tapRemoveFilter();
        QCOMPARE(device.numbers(), (QList<qint64>{40, 32, 31}));
        QVERIFY(!receipts->isRemoveFilterShown());
    }

    void payingOpensThePaymentPage_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("receipt33"); // pending on a further receipt FV 33; 0: none
        // The amount travels in cents without a separator: 7.5 becomes 750. The document joins
        // series, number, the clock's 10:15:00 and C1, giving FV_31_101500_C1.
        QTest::newRow("7.5 is sent as 750")
            << QString() << 2 << QStringLiteral("FV_31_101500_C1") << QStringLiteral("750") << 0.0;
        // With the search for 32 in force that receipt is row 0, where the full list has R 40. The
        // row must therefore be looked up in the filtered list.
        QTest::newRow("12.5 from a filtered list")
            << QStringLiteral("32") << 0 << QStringLiteral("FV_32_101500_C1") << QStringLiteral("1250") << 0.0;
        // Five cents are padded to three digits, 005, and not sent as a bare 5.
        QTest::newRow("0.05 keeps its leading zeros, as an order's payment")
            << QStringLiteral("33") << 0 << QStringLiteral("FV_33_101500_C1") << QStringLiteral("005") << 0.05;
    }
    void payingOpensThePaymentPage()
    {
        QFETCH(QString, search);
        QFETCH(int, row);
        QFETCH(QString, document);
        QFETCH(QString, amount);
        QFETCH(double, receipt33);
        ReceiptsDevice device;
        device.harness->standInFor({SceneNames::paymentPage});
        // Just the last case asks for this receipt; the others keep the plain three rows.
        if (receipt33 > 0)
            device.addReceipt(33, QStringLiteral("FV"), QStringLiteral("20240306"), QStringLiteral("20240406"), 1,
                              receipt33);
        QVERIFY(device.openReceipts());
        if (!search.isEmpty())
            device.receipts()->resumeSearch(SearchResult{QStringLiteral("buscar"), search});
        QVERIFY(device.chooseToPay(row));
        QCOMPARE(device.paymentPage(), (PaymentPageParams{document, amount, QStringLiteral("cobro")}));
    }

    void whatIsNeverCharged_data()
    {
        QTest::addColumn<bool>("gatewayActive");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        // Row 2 has 7.5 due and could be paid, so the inactive gateway is the one reason left for
        // the refusal.
        QTest::newRow("the card payment is not set up") << false << 2 << text("error_incomplete_payment_data");
        // Row 0 is R 40 with 0 pending; the gateway is active, so the amount alone stops it.
        QTest::newRow("nothing is due") << true << 0 << text("error_receipt_nothing_to_pay");
    }
    void whatIsNeverCharged()
    {
        QFETCH(bool, gatewayActive);
        QFETCH(int, row);
        QFETCH(QString, message);
        ReceiptsDevice device;
        device.harness->standInFor({SceneNames::paymentPage});
        device.data().paymentSettings.activo = gatewayActive;
        QVERIFY(device.openReceipts());
        QVERIFY(device.chooseToPay(row));
        // A refusal has two sides: the page stays closed and the alert gives the reason.
        QVERIFY(!device.paymentPage());
        QCOMPARE(device.harness->alerts().shown().last().message, message);
    }

    void withoutCardPaymentsRowsTakeNoTouch()
    {
        ReceiptsDevice device;
        device.state().settings.pagoTPVCobros = false;
        QVERIFY(device.openReceipts());
        device.tapRow(0);
        device.harness->settle();
        QVERIFY(!device.harness->scenes().isOverlayShowing());
    }

    // The receipt paid is the one chosen, even when the list changed while the page showed.
    void aPaidReceiptReachesTheBackOfficeAndLeaves()
    {
        ReceiptsDevice device;
        device.harness->standInFor({SceneNames::paymentPage});
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(device.useFtpServer(server));
        QVERIFY(device.openReceipts());
        QVERIFY(device.chooseToPay(1));
        // The new receipt goes to the top and moves FV 32 from row 1 to row 2, leaving R 40 on row
        // 1. A scene that remembered the position instead of the receipt would now settle the
        // wrong one.
        device.addReceipt(50, QStringLiteral("N"), QStringLiteral("20240320"), QStringLiteral("20240420"), 3, 3);

        device.paymentCameBackPaid();

        const QString remote = QStringLiteral("Ed/docs/durvel_C1_20260316101500.dll");
        QCOMPARE(server.files(), QStringList{remote});
        const QByteArray script = server.readFile(remote);
        // The receipt is found by number, series and efecto together, and the date is the fixed
        // clock's day.
        QVERIFY(script.startsWith("UPDATE CapCobros SET liquidada=1,Importe_pendiente=0 WHERE num_factura=32 AND "
                                  "serie='FV' AND efecto=1 AND fecha_cobro='20260316'\r\n"));
        // The amount recorded as collected is the 12.5 that was pending, next to the collection C
        // 5 from the fixture.
        QVERIFY(script.contains("VALUES ('FV',32,1,'C',5,1,12.5,'20260316','C1','F','TARJ','20260316')\r\n"));
        QCOMPARE(device.numbers(), (QList<qint64>{50, 40, 31}));
        // Four were stored, the added one included; the paid one has left the table too, not just
        // the screen.
        QCOMPARE(device.storedReceipts(), 3);
        QVERIFY(device.harness->alerts().shown().isEmpty());
        // A fresh outbox on the same directories finds no entry, so the script that arrived will
        // not be sent a second time.
        QVERIFY(ReceiptOutbox(device.harness->engine().directories()).entries().isEmpty());
    }

    // A script the server did not take waits: the receipt stays off the list, the user is
    // told, and the next showing of the scene sends it.
    void aFailedUploadIsSentAtTheNextShowing()
    {
        ReceiptsDevice device;
        device.harness->standInFor({SceneNames::paymentPage});
        // Nothing listens on this port, so the connection fails at once and the script has to
        // wait.
        device.useNoFtpServer(HttpFixture::closedPort());
        QVERIFY(device.openReceipts());
        QVERIFY(device.chooseToPay(2));

        device.paymentCameBackPaid();

        QCOMPARE(device.harness->alerts().shown().last().message, text("error_receipt_payment_waiting"));
        QCOMPARE(device.numbers(), (QList<qint64>{40, 32}));
        // Even a new reading of the back office's receipts keeps it off the list.
        device.addReceipt(31, QStringLiteral("FV"), QStringLiteral("20240301"), QStringLiteral("20240401"), 120, 7.5);
        // Leaving for another scene and returning counts as a new showing, which is what sets off
        // another try.
        device.harness->open(SceneNames::home);
        QVERIFY(device.openReceipts());
        QCOMPARE(device.numbers(), (QList<qint64>{40, 32}));

        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(device.useFtpServer(server));
        device.harness->open(SceneNames::home);
        QVERIFY(device.openReceipts());
        // Just one file arrives although sending was tried more than once, and it bears the same
        // name a direct upload would have had.
        QCOMPARE(server.files(), QStringList{QStringLiteral("Ed/docs/durvel_C1_20260316101500.dll")});
        QVERIFY(ReceiptOutbox(device.harness->engine().directories()).entries().isEmpty());
    }
};

// The test class has Q_OBJECT inside a .cpp file, so the moc output must be included below it for
// the program to link.
QTEST_MAIN(TestReceipts)
#include "tst_receipts.moc"
