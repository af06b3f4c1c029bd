/*
 * Checks how a PDF from the resources folder reaches the temporary folder, and how an HTML page
 * that shows it is made from a template. Each test starts with a fresh fixture whose resources
 * hold the template and one small PDF, calls PdfViewerPage, then reads the files back from the
 * temporary folder. Because files made earlier are kept, the tests change the source or the height
 * between calls to tell a reused file from a new one.
 */
#include "ui/pdf_viewer_page.h"

#include "ui_test_support.h"

#include <QFile>

using namespace UiTestSupport;
using PdfViewerPage::Overwrite;

namespace {

// A file that cannot be opened reads as empty, so a comparison with a non-empty text also proves
// that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content, as WriteOnly truncates. The file is flushed and closed when the
// function returns, so the next call can read it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString temporary(const Directories &directories, const QString &name)
{
    return directories.filePath(Directories::Base::Temporary, name);
}

} // namespace

// The viewer page of a resource PDF: the copy beside it, both markers filled in, reuse of a
// page made before, and names that would leave their folder refused.
class TestPdfViewerPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> fixture;
    QString resources;

private slots:
    // Runs before every test function and every data row, so no page or copy from one test can be
    // reused by the next.
    void init()
    {
        fixture = std::make_unique<UiFixture>();
        resources = fixture->rootPath() + "/resources";
        QDir().mkpath(resources);
        QVERIFY(QFile::copy(QStringLiteral(PELLAMO_RESOURCES_DIR "/pdf_viewer_template.html"),
                            resources + "/pdf_viewer_template.html"));
        // The blanks in the name matter: they let the page test see that the link is
        // percent-encoded while the file name is not.
        writeAll(resources + "/manual de uso.pdf", "%PDF-1.4 first");
        fixture->m_root.useResources(resources);
    }
    void cleanup() { fixture.reset(); }

    void copiesOnlyWhenMissingUnlessOverwriting()
    {
        QVERIFY(PdfViewerPage::copyToTemporary(fixture->m_root.directories(), "manual de uso.pdf"));
        QCOMPARE(readAll(temporary(fixture->m_root.directories(), "manual de uso.pdf")), QByteArray("%PDF-1.4 first"));
        // The source now differs from the copy, which shows whether the next calls copy again.
        // Without Overwrite::Yes the call still succeeds but keeps the first text.
        writeAll(resources + "/manual de uso.pdf", "%PDF-1.4 second");
        QVERIFY(PdfViewerPage::copyToTemporary(fixture->m_root.directories(), "manual de uso.pdf"));
        QCOMPARE(readAll(temporary(fixture->m_root.directories(), "manual de uso.pdf")), QByteArray("%PDF-1.4 first"));
        QVERIFY(PdfViewerPage::copyToTemporary(fixture->m_root.directories(), "manual de uso.pdf", Overwrite::Yes));
        QCOMPARE(readAll(temporary(fixture->m_root.directories(), "manual de uso.pdf")), QByteArray("%PDF-1.4 second"));
    }

    void pageFillsBothMarkersEverywhere()
    {
        const QString page = PdfViewerPage::makeViewerPage(fixture->m_root.directories(), "manual de uso.pdf", 1234.5);
        QCOMPARE(page, QStringLiteral("manual de uso.pdf.html"));
        const QString html = QString::fromUtf8(readAll(temporary(fixture->m_root.directories(), page)));
        // No marker may be left over. The template holds each of the two twice, hence one data
        // link, one src link and two heights.
        QVERIFY(!html.contains("##"));
        QCOMPARE(html.count("data=\"manual%20de%20uso.pdf\""), 1);
        QCOMPARE(html.count("src=\"manual%20de%20uso.pdf\""), 1);
        QCOMPARE(html.count("height=\"1234.5\""), 2);
    }

    // An existing page is reused as it stands, so the height of 300 in the second call has no
    // effect.
    void aSecondPageKeepsTheFirstHeight()
    {
        PdfViewerPage::makeViewerPage(fixture->m_root.directories(), "manual de uso.pdf", 800);
        PdfViewerPage::makeViewerPage(fixture->m_root.directories(), "manual de uso.pdf", 300);
        const QString html =
            QString::fromUtf8(readAll(temporary(fixture->m_root.directories(), "manual de uso.pdf.html")));
        QVERIFY(html.contains("height=\"800\""));
        QVERIFY(!html.contains("height=\"300\""));
    }

    void templateMarkersReplacedInOrder()
    {
        // A becomes B first, giving B-B-B, and then B becomes c, giving c-c-c. Replacing both in a
        // single pass would give B-c-B.
        writeAll(resources + "/t.txt", "A-B-A");
        // The first replacement brings a text that holds the second marker: it is replaced too.
        QVERIFY(PdfViewerPage::copyTemplate(fixture->m_root.directories(), "t.txt", "out.txt", {"A", "B"}, {"B", "c"}));
        QCOMPARE(readAll(temporary(fixture->m_root.directories(), "out.txt")), QByteArray("c-c-c"));
        // Markers are plain text, never patterns.
        writeAll(resources + "/p.txt", "x.*x");
        // Read as a pattern, .* would match the whole text and the two x would be lost.
        QVERIFY(PdfViewerPage::copyTemplate(fixture->m_root.directories(), "p.txt", "p-out.txt", {".*"}, {"dot-star"}));
        QCOMPARE(readAll(temporary(fixture->m_root.directories(), "p-out.txt")), QByteArray("xdot-starx"));
    }

    void refusesNamesOutsideTheirFolderAndMissingFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../manual de uso.pdf";
        QTest::newRow("sub folder") << "docs/manual.pdf";
        QTest::newRow("back slash") << "docs\\manual.pdf";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
        QTest::newRow("missing from the resources") << "absent.pdf";
    }
    void refusesNamesOutsideTheirFolderAndMissingFiles()
    {
        QFETCH(QString, name);
        QVERIFY(!PdfViewerPage::copyToTemporary(fixture->m_root.directories(), name));
        // Nothing may turn up in the folder above the resources, which is where the "parent
        // folder" name points.
        QVERIFY(!QFile::exists(fixture->rootPath() + "/manual de uso.pdf"));
        // absent.pdf is left out because its name is well formed and only the file is missing. The
        // other names must be refused for the page as well.
        if (name != "absent.pdf")
            QCOMPARE(PdfViewerPage::makeViewerPage(fixture->m_root.directories(), name, 100), QString());
    }

    // Without the template the result is an empty name, and no half-made page stays behind to be
    // reused by a later call.
    void missingTemplateMakesNoPage()
    {
        QFile::remove(resources + "/pdf_viewer_template.html");
        QCOMPARE(PdfViewerPage::makeViewerPage(fixture->m_root.directories(), "manual de uso.pdf", 100), QString());
        QVERIFY(!QFile::exists(temporary(fixture->m_root.directories(), "manual de uso.pdf.html")));
    }
};

QTEST_MAIN(TestPdfViewerPage)
#include "tst_pdf_viewer_page.moc"
