// ctest-label: net
#include "app/edition_settings.h"
#include "sync/document_copy_request.h"
#include "sync/edition_ftp.h"
#include "sync/receipt_outbox.h"

#include "ftp_fixture.h"
#include "http_fixture.h"
#include "sync_test_support.h"
#include "test_root.h"

#include <QtTest>

using namespace std::chrono_literals;

// What the history and the receipts send to the edition's folder on a real FTP server.
class TestDocumentUploads : public QObject
{
    Q_OBJECT

    const QDateTime now{QDate(2024, 3, 15), QTime(10, 20, 30)};

    // The edition's folders, as the back office keeps them.
    static bool startServer(FtpFixture &server)
    {
        // mkpath() creates missing parents and also succeeds on a folder that is already there, so
        // "Ed" comes into being along with "Ed/actions".
        return server.start() && QDir(server.rootPath()).mkpath(QStringLiteral("Ed/actions"))
            && QDir(server.rootPath()).mkpath(QStringLiteral("Ed/docs"));
    }
    static FtpConnection connectionTo(const FtpFixture &server)
    {
        EditionSettings settings;
        SyncTestSupport::useServer(settings, server);
        FtpOptions options;
        options.timeout = 5s;
        return editionFtpConnection(settings, options);
    }
    static FtpConnection connectionToNobody()
    {
        EditionSettings settings;
        settings.ftpHost = QStringLiteral("127.0.0.1");
        // The send through this connection has to fail, so the port must be one on which nothing
        // listens; the two seconds below bound the wait if no answer comes.
        settings.ftpPort = HttpFixture::closedPort();
        FtpOptions options;
        options.timeout = 2s;
        return editionFtpConnection(settings, options);
    }
    // Only the number varies between receipts; the other fields are fixed, and the empty ones keep
    // the defaults of Receipt.
    static Receipt receipt(qint64 number)
    {
        Receipt receipt;
        receipt.num_factura = number;
        receipt.serie = QStringLiteral("FV");
        receipt.efecto = 1;
        receipt.Importe_pendiente = 12.5;
        return receipt;
    }

private slots:
    void aCopyRequestLandsInActions_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("with a series") << QStringLiteral("A") << QByteArray("U1;77;A;F\n");
        // A null series still takes up its place between two semicolons, so "F" stays the fourth
        // field.
        QTest::newRow("without a series") << QString() << QByteArray("U1;77;;F\n");
        // A semicolon inside the series would start a new field and a line feed a new line. They
        // arrive as a comma and a space, "A;B\nC" becoming "A,B C", so the request remains one
        // line of four fields.
        QTest::newRow("a series that would add fields and lines")
            << QStringLiteral("A;B\nC") << QByteArray("U1;77;A,B C;F\n");
    }
    void aCopyRequestLandsInActions()
    {
        QFETCH(QString, series);
        QFETCH(QByteArray, line);
        FtpFixture server;
        QVERIFY2(startServer(server), qPrintable(server.errorString()));
        TestRoot root;
        const Result<QString> sent =
            DocumentCopyRequest::send(root.directories(), connectionTo(server), QStringLiteral("Ed/"),
                                      QStringLiteral("U1"), {QStringLiteral("77"), series, QStringLiteral("F")}, now);
        // The message argument may be evaluated even when the check passes, so failure() is asked
        // for only on a result that holds one.
        QVERIFY2(sent.ok(), qPrintable(sent.ok() ? QString() : sent.failure().text));
        // The digits are the fixed `now` written as year to second: 15 March 2024, 10:20:30 gives
        // 20240315102030.
        QCOMPARE(*sent, QStringLiteral("Ed/actions/reqdoc_20240315102030.dll"));
        QCOMPARE(server.readFile(QStringLiteral("Ed/actions/reqdoc_20240315102030.dll")), line);
        // The scratch copy stays for the start-up to clear.
        QCOMPARE(SyncTestSupport::readFile(
                     SyncTestSupport::cachesFile(root.directories(), QStringLiteral("Tmp/request.dll"))),
                 line);
    }

    void aNameOnTheServerTakesTheNextSecond()
    {
        FtpFixture server;
        QVERIFY2(startServer(server), qPrintable(server.errorString()));
        // This takes exactly the name that `now` leads to, so the request has to move on to
        // 10:20:31.
        QVERIFY(server.writeFile(QStringLiteral("Ed/actions/reqdoc_20240315102030.dll"), "another device\n"));
        TestRoot root;
        const Result<QString> sent =
            DocumentCopyRequest::send(root.directories(), connectionTo(server), QStringLiteral("Ed/"),
                                      QStringLiteral("U1"), {QStringLiteral("77"), {}, QStringLiteral("F")}, now);
        QVERIFY(sent.ok());
        QCOMPARE(*sent, QStringLiteral("Ed/actions/reqdoc_20240315102031.dll"));
        // The new name alone would not prove that the first file was spared, so its content is
        // compared too.
        QCOMPARE(server.readFile(QStringLiteral("Ed/actions/reqdoc_20240315102030.dll")),
                 QByteArray("another device\n"));
    }

    void aFailedCopyRequestSaysWhy()
    {
        TestRoot root;
        const Result<QString> sent =
            DocumentCopyRequest::send(root.directories(), connectionToNobody(), QStringLiteral("Ed/"),
                                      QStringLiteral("U1"), {QStringLiteral("77"), {}, QStringLiteral("F")}, now);
        QVERIFY(!sent.ok());
        QVERIFY(!sent.failure().text.isEmpty());
    }

    // A paid receipt's script waits in the outbox while the server cannot be reached, and
    // reaches "docs/" once it can, under the next free second when its name is taken.
    void aPaidReceiptWaitsUntilTheServerHasIt()
    {
        TestRoot root;
        ReceiptOutbox outbox(root.directories());
        const Result<ReceiptOutbox::Entry> recorded = outbox.record(receipt(31), QStringLiteral("C001"), now);
        QVERIFY(recorded.ok());
        QCOMPARE(recorded->fileName, QStringLiteral("durvel_C001_20240315102030.dll"));
        const QString local = root.directories().filePath(Directories::Base::Documents, recorded->fileName);
        // The script is read before any sending, to be compared later with what the server
        // received.
        const QByteArray script = SyncTestSupport::readFile(local);
        QVERIFY(script.startsWith("UPDATE CapCobros SET liquidada=1"));

        // The one recorded entry is tried and counted as failed, and a failed entry must stay in
        // the outbox.
        ReceiptOutbox::Report report = outbox.sendAll(connectionToNobody(), QStringLiteral("Ed/"));
        QCOMPARE(report.sent, 0);
        QCOMPARE(report.failed, 1);
        // A second outbox over the same directories can know of the entry only through what was
        // stored there, not through the first object's memory.
        QCOMPARE(ReceiptOutbox(root.directories()).entries().size(), 1); // kept across a new start

        FtpFixture server;
        QVERIFY2(startServer(server), qPrintable(server.errorString()));
        // The local file ends in 30 and so does this one on the server. The script therefore lands
        // as 31, while the local file keeps its own name.
        QVERIFY(server.writeFile(QStringLiteral("Ed/docs/durvel_C001_20240315102030.dll"), "someone else's\n"));
        report = outbox.sendAll(connectionTo(server), QStringLiteral("Ed/"));
        QCOMPARE(report.sent, 1);
        QCOMPARE(report.failed, 0);
        QCOMPARE(server.readFile(QStringLiteral("Ed/docs/durvel_C001_20240315102031.dll")), script);
        QVERIFY(outbox.entries().isEmpty());
        QVERIFY(QFile::exists(local)); // the device keeps its record of the payment
    }

    // The customer code becomes part of a file name, where "../x" would step out of the folder.
    // record() has to fail before it leaves an entry behind, or sendAll() would pick it up later.
    void aCustomerCodeThatMakesNoFileNameIsRefused()
    {
        TestRoot root;
        ReceiptOutbox outbox(root.directories());
        QVERIFY(!outbox.record(receipt(31), QStringLiteral("../x"), now).ok());
        QVERIFY(outbox.entries().isEmpty());
    }
};

// QTEST_MAIN supplies main() and the application object. The .moc include after it is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestDocumentUploads)
#include "tst_document_uploads.moc"
