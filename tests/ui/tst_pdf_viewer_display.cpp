// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
#include "engine/widgets/web_popup.h"
#include "ui/pdf_viewer_page.h"

#include "ui_test_support.h"

#include <QFile>

using namespace UiTestSupport;

// The PDF's page shown in a web popup where the caller says, and closed again.
class TestPdfViewerDisplay : public QObject
{
    Q_OBJECT

private slots:
    // Follows one viewer through a full use: shown, closed, then asked for a PDF that does not
    // exist, which must return false and leave the popup hidden.
    void showsThePageUnderTheGivenTopAndCloses()
    {
        TestRoot root;
        const QString resources = root.filePath("resources");
        QDir().mkpath(resources);
        QVERIFY(QFile::copy(QStringLiteral(PELLAMO_RESOURCES_DIR "/pdf_viewer_template.html"),
                            resources + "/pdf_viewer_template.html"));
        // The template stands in for the PDF too: the test only needs a file of that name to copy.
        QVERIFY(
            QFile::copy(QStringLiteral(PELLAMO_RESOURCES_DIR "/pdf_viewer_template.html"), resources + "/guide.pdf"));
        root.useResources(resources);
        TestEngine engine(root.directories());

        PdfViewer viewer(engine);
        QVERIFY(viewer.display("guide.pdf", 900, 45));
        QVERIFY(viewer.popup().isShowing());
        // The given 45 becomes the top edge. The 900 is the height for the page and does not
        // change the view, which stays 320 by 480.
        QCOMPARE(viewer.popup().view()->geometry(), QRectF(0, 45, 320, 480));
        QVERIFY(QFile::exists(root.directories().filePath(Directories::Base::Temporary, "guide.pdf.html")));
        QVERIFY(QFile::exists(root.directories().filePath(Directories::Base::Temporary, "guide.pdf")));
        viewer.close();
        QVERIFY(!viewer.popup().isShowing());

        QVERIFY(!viewer.display("missing.pdf", 900, 45));
        QVERIFY(!viewer.popup().isShowing());
    }
};

QTEST_MAIN(TestPdfViewerDisplay)
#include "tst_pdf_viewer_display.moc"
