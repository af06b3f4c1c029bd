// ctest-label: screen
// The commercial documents: the list, a document fetched from a real HTTP server into its
// folder and shown in the PDF view, the replies that must not count as a document, and a trip
// there from the coupon list and back.
#include "engine/platform/idle_timer.h"
#include "engine/testing/recording_opener.h"
#include "engine/widgets/pdf_view.h"
#include "screens/coupons/coupon_list_scene.h"
#include "screens/documents/commercial_documents_scene.h"
#include "screens/documents/download_progress_box.h"

#include "documents_fixture.h"
#include "http_fixture.h"
#include "http_settled.h"

#include <QJsonArray>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Draws one page through QPdfWriter into a memory buffer and returns the bytes. serve() stores
// them whole as tarifa.pdf and cut in two as half.pdf, and the page count of 1 checked after a
// download comes from here.
QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Tarifa 2024"));
    // Ending the painter writes the closing part of the PDF into the buffer. Left to the
    // destructor, that would happen after the return value is made, and the bytes could lack their
    // end.
    painter.end();
    return bytes;
}

// Joins the table rows of the documents fixture to an HTTP server of its own. Rows and routes are
// independent: a row may name a file that has no route, which is how the missing.pdf case gets its
// failure. Tests that need just the list leave the server unstarted.
struct DocumentsDevice : DocumentsFixture
{
    HttpFixture http;

    explicit DocumentsDevice(QSize window = QSize(375, 667))
        : DocumentsFixture(window)
    {
    }

    // Writes the files, starts the server and points the settings at it, so it has to run before a
    // row is pressed. False means that a file was not written in full or the server did not start;
    // callers then print errorString().
    bool serve(const QJsonArray &extraRoutes = {})
    {
        const QByteArray pdf = onePagePdf();
        QFile file(http.folder() + QStringLiteral("/tarifa.pdf"));
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return false;
        // Closing flushes what QFile still buffers, so the server reads a complete file.
        file.close();
        QFile half(http.folder() + QStringLiteral("/half.pdf"));
        // The same integer division stands on both sides, so an odd size works too: of 1001 bytes,
        // 500 are written and 500 are expected.
        if (!half.open(QIODevice::WriteOnly) || half.write(pdf.left(pdf.size() / 2)) != pdf.size() / 2)
            return false;
        half.close();
        // half.pdf and text.pdf arrive as complete replies with bad content. cut.pdf and slow.pdf
        // send the good tarifa.pdf, but the first connection closes early and the second pauses
        // between pieces, which leaves time to act while a download is under way.
        QJsonArray routes{QJsonObject{{"path", "/e/DocumentosComerciales/tarifa.pdf"}, {"body_file", "tarifa.pdf"}},
                          QJsonObject{{"path", "/e/DocumentosComerciales/half.pdf"}, {"body_file", "half.pdf"}},
                          HttpFixture::route(QStringLiteral("/e/DocumentosComerciales/text.pdf"), 200,
                                             QStringLiteral("this is no PDF")),
                          QJsonObject{{"path", "/e/DocumentosComerciales/cut.pdf"},
                                      {"body_file", "tarifa.pdf"},
                                      {"close_after", 200}},
                          QJsonObject{{"path", "/e/DocumentosComerciales/slow.pdf"},
                                      {"body_file", "tarifa.pdf"},
                                      {"chunk_size", 100},
                                      {"chunk_pause", 0.05}}};
        for (const QJsonValue &route : extraRoutes)
            routes.append(route);
        if (!http.start(routes, http.folder()))
            return false;
        // The address ends at /e/; the scene adds DocumentosComerciales/ and the row's file, as
        // the request path checked in aDocumentIsFetchedKeptAndShown() shows.
        state().settings.url = http.url(QStringLiteral("/e/")).toString();
        return true;
    }
    // The three texts have different jobs. The description is what the list shows, in capitals;
    // the file is what the server is asked for; the name is what the kept copy is called and what
    // a download alert quotes.
    void addDocument(int code, const QString &name, const QString &description, const QString &file) const
    {
        insert(QStringLiteral("DOCUMENTOSCOMERCIALES"),
               {{"CODIGO", code}, {"NOMBRE", name}, {"DESCRIPCION", description}, {"FICHERO", file}});
    }
    // Looks the scene up afresh at each call, so no pointer is held across a scene change. The
    // result can be null once the scene has been left, which leavingEndsTheDownload() allows for.
    CommercialDocumentsScene *documents() const
    {
        return scene<CommercialDocumentsScene>(SceneNames::commercialDocuments);
    }
    bool openDocuments() const { return harness->open(SceneNames::commercialDocuments) && documents(); }
    // Taps the middle of the row, as a finger would. The scene must be open and the row drawn;
    // index 0 is the first row.
    void pressRow(int index) const { harness->tap(documents()->table()->renderedRow(index)->stageBounds().center()); }
    // Where a fetched document is expected: the documentoscomerciales folder under the temporary
    // directory, by the row's name and not by its remote file.
    QString kept(const QString &name) const
    {
        return harness->engine().directories().filePath(Directories::Base::Temporary,
                                                        QStringLiteral("documentoscomerciales/") + name);
    }
    // The same name directly in the caches directory, used to check that a finished download
    // leaves no copy there.
    QString cached(const QString &name) const
    {
        return harness->engine().directories().filePath(Directories::Base::Caches, name);
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the matching _data slot. Each test
// that runs a device builds its own, so its rows, server and recorded alerts do not come from
// another test.
class TestCommercialDocuments : public QObject
{
    Q_OBJECT

private slots:
    // The shared sizes fill the "window" column that the test fetches, so the list is checked and
    // pictured once per size.
    void theListAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    void theListAtEverySize()
    {
        QFETCH(QSize, window);
        // serve() is not called: the list comes from the table rows alone, and nothing is fetched
        // until a row is pressed.
        DocumentsDevice device(window);
        device.addDocument(1, QStringLiteral("tarifa.pdf"), QStringLiteral("Tarifa de hostelería 2024"),
                           QStringLiteral("tarifa.pdf"));
        device.addDocument(2, QStringLiteral("catalogo.pdf"), QStringLiteral("Catálogo de productos"),
                           QStringLiteral("catalogo.pdf"));
        QVERIFY(device.openDocuments());
        QVERIFY(device.harness->texts().contains(QStringLiteral("Documentos comerciales")));
        // Accented letters are raised too, so no word shows a small letter in its middle.
        QCOMPARE(device.shownRows(device.documents()->table()),
                 (QStringList{QStringLiteral("TARIFA DE HOSTELERÍA 2024"), QStringLiteral("CATÁLOGO DE PRODUCTOS")}));
        QVERIFY(device.harness->saveScreen(SceneNames::commercialDocuments));
    }

    void aDocumentIsFetchedKeptAndShown()
    {
        DocumentsDevice device;
        QVERIFY2(device.serve(), qPrintable(device.http.errorString()));
        device.addDocument(1, QStringLiteral("tarifa.pdf"), QStringLiteral("Tarifa"), QStringLiteral("tarifa.pdf"));
        QVERIFY(device.openDocuments());
        device.pressRow(0);
        // Checked straight after the tap, with no wait: the download must be marked as running,
        // and its text shown, before any reply can come.
        QVERIFY(device.documents()->isDownloading());
        QVERIFY(device.harness->texts().contains(QStringLiteral("Descargando fichero...")));
        // The wait keeps the event loop turning, so the reply can arrive. A preview marks the end
        // of the download, and the checks below rely on that.
        QTRY_VERIFY_WITH_TIMEOUT(device.documents()->preview(), 10000);

        QCOMPARE(device.documents()->preview()->pageCount(), 1);
        QVERIFY(QFile::exists(device.kept(QStringLiteral("tarifa.pdf"))));
        QVERIFY(!QFile::exists(device.cached(QStringLiteral("tarifa.pdf"))));
        QVERIFY(!device.documents()->isDownloading());
        // The whole history is compared: kept awake once, released once. A second request to stay
        // awake, or a release that was missing, would change the list.
        QCOMPARE(device.harness->engine().idleTimer().changes(), (QList<bool>{true, false}));
        // value(0) yields an empty request when the list is empty, so a missing request fails the
        // comparison instead of reading past the end.
        QCOMPARE(device.http.requests().value(0).path, QStringLiteral("/e/DocumentosComerciales/tarifa.pdf"));
        QVERIFY(device.harness->alerts().shown().isEmpty());
        // The back button closes the view first, then leaves.
        device.harness->tap(device.documents()->backButtonRect().center());
        QVERIFY(!device.documents()->preview());
        device.harness->tap(device.documents()->backButtonRect().center());
        // The scene name is read after the change of scene has had time to finish.
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::home);
    }

    // Two kinds of failure are told apart. If the download itself fails, nothing is kept and the
    // alert says so. If the reply is complete but cannot be shown as a PDF, the file stays and the
    // alert calls it unreadable.
    void repliesThatAreNoDocument_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keptFile");
        const QString notDownloadable = text("error_file_not_downloadable");
        const QString notReadable = text("error_document_not_readable");
        // No route in serve() matches missing.pdf. The expected alert is the text with the
        // document's name added directly after it.
        QTest::newRow("not found") << QStringLiteral("missing.pdf") << true << notDownloadable + "missing.pdf" << false;
        QTest::newRow("cut half way") << QStringLiteral("cut.pdf") << true << notDownloadable + "cut.pdf" << false;
        QTest::newRow("not a PDF") << QStringLiteral("text.pdf") << true << notReadable << true;
        // Unlike cut.pdf, this reply is complete as far as HTTP can tell; the damage shows when
        // the PDF is opened, so the file is already kept by then.
        QTest::newRow("a truncated PDF") << QStringLiteral("half.pdf") << true << notReadable << true;
        QTest::newRow("no server") << QStringLiteral("tarifa.pdf") << false << text("error_network") << false;
    }
    void repliesThatAreNoDocument()
    {
        QFETCH(QString, file);
        QFETCH(bool, serverUp);
        QFETCH(QString, message);
        QFETCH(bool, keptFile);
        DocumentsDevice device;
        QVERIFY2(device.serve(), qPrintable(device.http.errorString()));
        // serve() has run for this case too; the address is then moved to a port where nothing
        // listens, so the connection itself fails.
        if (!serverUp)
            device.state().settings.url = QStringLiteral("http://127.0.0.1:%1/e/").arg(HttpFixture::closedPort());
        device.addDocument(1, file, QStringLiteral("Doc"), file);
        QVERIFY(device.openDocuments());
        device.pressRow(0);
        // Every row ends in an alert, so its arrival is the signal that the attempt is over.
        QTRY_VERIFY_WITH_TIMEOUT(!device.harness->alerts().shown().isEmpty(), 10000);

        QCOMPARE(device.harness->alerts().shown().last().message, message);
        QVERIFY(!device.documents()->preview());
        QVERIFY(!device.documents()->isDownloading());
        QVERIFY(!device.documents()->progressBox());
        QCOMPARE(QFile::exists(device.kept(file)), keptFile);
        // A failed download has to release the device just as a good one does.
        QVERIFY(!device.harness->engine().idleTimer().isKeptAwake());
    }

    // A document the PDF view cannot show by its kind (a spreadsheet) is kept and handed to
    // the system's opener; only when that refuses too is it unreadable. A PDF is known by its
    // content as well as by its name: the back office's name may be a bare title.
    void aDocumentOfAnotherKindGoesToTheSystem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("systemOpens");
        QTest::addColumn<bool>("toTheSystem");
        QTest::newRow("a spreadsheet the system opens")
            << QStringLiteral("precios.xlsx") << QStringLiteral("precios.xlsx") << true << true;
        QTest::newRow("a spreadsheet the system refuses")
            << QStringLiteral("precios.xlsx") << QStringLiteral("precios.xlsx") << false << true;
        // The name has no extension, yet the content makes it a PDF: it is kept as "Tarifa 2024",
        // previewed, and the opener gets nothing. The opener's answer plays no part here, and no
        // alert is expected.
        QTest::newRow("a PDF named by a bare title")
            << QStringLiteral("Tarifa 2024") << QStringLiteral("tarifa.pdf") << true << false;
    }
    void aDocumentOfAnotherKindGoesToTheSystem()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(bool, systemOpens);
        QFETCH(bool, toTheSystem);
        DocumentsDevice device;
        // The usual routes hold no spreadsheet, so this one is added through the extra routes.
        QVERIFY2(device.serve({HttpFixture::route(QStringLiteral("/e/DocumentosComerciales/precios.xlsx"), 200,
                                                  QStringLiteral("PK spreadsheet"))}),
                 qPrintable(device.http.errorString()));
        RecordingOpener &opener = device.harness->engine().recordingOpener();
        // Sets the answer the opener will give, so it must come before the press.
        opener.result = systemOpens;
        device.addDocument(1, name, QStringLiteral("Doc"), file);
        QVERIFY(device.openDocuments());
        device.pressRow(0);
        // Waits for the end of the download and not for a preview or an alert, because a
        // spreadsheet the system opens produces neither. This works because the press marks the
        // download as running at once.
        QTRY_VERIFY_WITH_TIMEOUT(!device.documents()->isDownloading(), 10000);

        QVERIFY(QFile::exists(device.kept(name)));
        // Comparing the whole list also checks the count: one hand-over of the kept file's local
        // address for a spreadsheet, none for a PDF.
        QCOMPARE(opener.opened, toTheSystem ? QList<QUrl>{QUrl::fromLocalFile(device.kept(name))} : QList<QUrl>());
        QCOMPARE(bool(device.documents()->preview()), !toTheSystem);
        QCOMPARE(device.harness->alerts().shownMessages(),
                 systemOpens ? QStringList() : QStringList{text("error_document_not_readable")});
    }

    // Each row spoils one of the two names and leaves the other good, so the local name and the
    // remote name are each checked alone.
    void aNameThatLeavesItsFolderIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("a local name with a separator") << QStringLiteral("../../evil.pdf") << QStringLiteral("x.pdf");
        QTest::newRow("a remote name that climbs") << QStringLiteral("x.pdf") << QStringLiteral("../secret.pdf");
    }
    void aNameThatLeavesItsFolderIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        DocumentsDevice device;
        QVERIFY2(device.serve(), qPrintable(device.http.errorString()));
        device.addDocument(1, name, QStringLiteral("Doc"), file);
        QVERIFY(device.openDocuments());
        device.pressRow(0);
        // Read without a wait, since the refusal comes within the tap. The alert quotes the local
        // name, so the second row expects "x.pdf" and not "../secret.pdf".
        QCOMPARE(device.harness->alerts().shown().last().message, text("error_file_not_downloadable") + name);
        QVERIFY(!device.documents()->isDownloading());
        // Gives a request sent in spite of the refusal time to reach the server; read at once, an
        // empty list would prove little.
        QTRY_VERIFY(httpRequestsSettled());
        QVERIFY(device.http.requests().isEmpty());
    }

    // One download at a time; a change of size closes its box, and what arrives later is
    // still kept and shown.
    void aDownloadOutlivesAResize()
    {
        DocumentsDevice device;
        QVERIFY2(device.serve(), qPrintable(device.http.errorString()));
        device.addDocument(1, QStringLiteral("slow.pdf"), QStringLiteral("Lenta"), QStringLiteral("slow.pdf"));
        device.addDocument(2, QStringLiteral("tarifa.pdf"), QStringLiteral("Tarifa"), QStringLiteral("tarifa.pdf"));
        QVERIFY(device.openDocuments());
        device.pressRow(0);
        // This press falls while slow.pdf is still coming and must start nothing; the request
        // count at the end confirms it.
        device.pressRow(1);
        // Progress above 0 shows that data has begun to arrive, and the pauses in slow.pdf keep
        // the download open for the turn below.
        QTRY_VERIFY_WITH_TIMEOUT(device.documents()->progressBox()->progress() > 0, 10000);
        QVERIFY(device.harness->saveScreen(SceneNames::commercialDocuments + QStringLiteral("-progress")));

        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->advance(1);
        QVERIFY(!device.documents()->progressBox());
        QTRY_VERIFY_WITH_TIMEOUT(device.documents()->preview(), 10000);
        QVERIFY(QFile::exists(device.kept(QStringLiteral("slow.pdf"))));
        // One request in all: the second press was ignored, and the resize did not start the
        // download again.
        QCOMPARE(device.http.requests().size(), 1);
        QVERIFY(device.harness->alerts().shown().isEmpty());
    }

    // Leaving while a document comes ends the download: the device may sleep again, and
    // nothing arrives later to be kept or shown over the scene that took over.
    void leavingEndsTheDownload()
    {
        DocumentsDevice device;
        QVERIFY2(device.serve(), qPrintable(device.http.errorString()));
        device.addDocument(1, QStringLiteral("slow.pdf"), QStringLiteral("Lenta"), QStringLiteral("slow.pdf"));
        QVERIFY(device.openDocuments());
        device.pressRow(0);
        // Leaving waits until data is flowing, so it interrupts a download that is truly half way.
        QTRY_VERIFY_WITH_TIMEOUT(device.documents()->progressBox()->progress() > 0, 10000);
        // One tap is enough here, because no preview is open for the back button to close first.
        device.harness->tap(device.documents()->backButtonRect().center());
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::home);
        QVERIFY(!device.harness->engine().idleTimer().isKeptAwake());
        // The request must have ended before the absence of the file means anything; the step
        // after it lets late handlers run.
        QTRY_VERIFY_WITH_TIMEOUT(httpRequestsSettled(), 10000);
        device.harness->advance(1);
        QVERIFY(!QFile::exists(device.kept(QStringLiteral("slow.pdf"))));
        QVERIFY(!device.documents() || !device.documents()->preview());
        QVERIFY(device.harness->alerts().shown().isEmpty());

        // A second visit shows that the stopped download left nothing behind: the scene is idle,
        // and the same document can be fetched from its start to its end.
        QVERIFY(device.openDocuments());
        QVERIFY(!device.documents()->isDownloading());
        device.pressRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(device.documents()->preview(), 15000);
    }

    // From the coupon list's documents picture and back, as a person goes; then the device
    // turns and turns back: nothing of the documents scene may hear it any more.
    void aTurnAfterLeavingReachesNoGoneScene_data()
    {
        QTest::addColumn<bool>("byBackKey");
        QTest::newRow("the back key") << true;
        QTest::newRow("the header's back arrow") << false;
    }
    void aTurnAfterLeavingReachesNoGoneScene()
    {
        QFETCH(bool, byBackKey);
        DocumentsDevice device;
        // The state is set before the list opens, since the header is searched for its "doccom"
        // button right afterwards.
        device.state().settings.showCupones = true;
        device.state().hasCommercialDocuments = true;
        device.addDocument(1, QStringLiteral("tarifa.pdf"), QStringLiteral("Tarifa"), QStringLiteral("tarifa.pdf"));
        QVERIFY(device.harness->open(SceneNames::couponList));
        auto *list = dynamic_cast<CouponListScene *>(device.harness->scenes().currentScene());
        QVERIFY(list);
        const auto &buttons = list->headerButtons();
        const auto picture = std::find_if(buttons.begin(), buttons.end(),
                                          [](const auto &button) { return button.first == QLatin1String("doccom"); });
        // A missing button stops the test here, before the iterator is used for the tap.
        QVERIFY(picture != buttons.end());
        device.harness->tap(picture->second.center());
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::commercialDocuments);
        QVERIFY(device.documents());
        QCOMPARE(device.documents()->table()->rowCount(), 1);

        if (byBackKey)
            QVERIFY(device.harness->pressBack());
        else
            device.harness->tap(device.documents()->backButtonRect().center());
        device.harness->settle();
        // The scene reached is remembered and not named: what matters is that it is not the
        // documents scene and that the turns leave it in place.
        const QString left = device.harness->scenes().currentSceneName();
        QVERIFY(left != SceneNames::commercialDocuments);

        // Each resize settles before the next, so both the turn and the turn back are delivered. A
        // handler still tied to the documents scene would run here.
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        device.harness->stage().resizeWindow(QSize(375, 667));
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), left);
        QVERIFY(device.harness->alerts().shown().isEmpty());
    }
};

// QTEST_MAIN supplies main() and runs the slots. The class is defined in a source file, so its
// generated moc code is included right after.
QTEST_MAIN(TestCommercialDocuments)
#include "tst_commercial_documents.moc"
