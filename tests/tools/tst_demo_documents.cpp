// ctest-label: net
// The documents on the demo's data: a demo user signed in sees his documents and receipts, and
// fetches a commercial document from the demo's web server into the PDF view.

#include "demo_session.h"

#include "engine/widgets/pdf_view.h"
#include "engine/widgets/table_view.h"
#include "screens/documents/commercial_documents_scene.h"
#include "screens/documents/history_scene.h"
#include "screens/documents/receipts_scene.h"

// Opens the history, the receipts and the commercial documents in turn on one signed-in session
// and asks each for at least one entry. It ends by tapping the first commercial document and
// waiting for its preview.
class TestDemoDocuments : public QObject
{
    Q_OBJECT

private slots:
    void theDemoUsersDocuments()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();

        QVERIFY(harness.open(SceneNames::documentHistory));
        // The cast gives null when another scene is the current one, and the check then stops
        // before using it.
        auto *history = dynamic_cast<HistoryScene *>(harness.scenes().currentScene());
        QVERIFY(history && history->table()->rowCount() > 0);

        QVERIFY(harness.open(SceneNames::receipts));
        auto *receipts = dynamic_cast<ReceiptsScene *>(harness.scenes().currentScene());
        QVERIFY(receipts && !receipts->shownReceipts().isEmpty());

        QVERIFY(harness.open(SceneNames::commercialDocuments));
        auto *documents = dynamic_cast<CommercialDocumentsScene *>(harness.scenes().currentScene());
        QVERIFY(documents && documents->table()->rowCount() > 0);
        // Counted before the tap, since the wait ends on a preview or on a new alert; a refused
        // download is then known at once, not after 20 seconds.
        const qsizetype alertsBefore = harness.alerts().shown().size();
        harness.tap(documents->table()->renderedRow(0)->stageBounds().center());
        QTRY_VERIFY_WITH_TIMEOUT(documents->preview() || harness.alerts().shown().size() > alertsBefore, 20000);
        QVERIFY2(harness.alerts().shown().size() == alertsBefore, qPrintable(harness.alerts().shown().last().message));
        // The preview is there to be read: the wait ended and no alert was added.
        QVERIFY(documents->preview()->pageCount() > 0);
    }
};

QTEST_MAIN(TestDemoDocuments)
#include "tst_demo_documents.moc"
