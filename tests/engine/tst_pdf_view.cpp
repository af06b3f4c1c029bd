/*
 * Drives PdfView with real files kept in one temporary folder that lasts for the whole test class.
 * Good documents are drawn by writePdf(), while bad ones come from the data rows, either as plain
 * text or as a name with no file behind it. Each test builds its own engine first, because the
 * preview is placed on that engine's stage.
 */
#include "engine/core/stage.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/pdf_view.h"

#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QtTest>

// The document previewer opens a PDF made here and tells its pages; unreadable files are
// reported, not shown.
class TestPdfView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;

    QString writePdf(const QString &name, int pages)
    {
        const QString path = m_files.filePath(name);
        QPdfWriter writer(path);
        // Declared after the writer, so it is destroyed first: painting ends and the PDF is
        // finished before the caller gets the path.
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            // The writer starts on a first page already, so three pages need two newPage() calls.
            if (page > 0)
                writer.newPage();
            painter.drawText(200, 200, QStringLiteral("Page %1").arg(page + 1));
        }
        return path;
    }

private Q_SLOTS:
    void opensADocumentAndTellsItsPages()
    {
        TestEngine engine;
        PdfView preview(engine.stage(), {0, 45, 320, 435});
        QVERIFY2(preview.open(writePdf("invoice.pdf", 3)), qPrintable(preview.errorText()));
        QCOMPARE(preview.pageCount(), 3);
        // Pages count from 0, so a request beyond the end of three pages stops at index 2.
        preview.goToPage(7);
        QCOMPARE(preview.currentPage(), 2);
        QCOMPARE(preview.pdfView()->geometry(), QRect(0, 45, 320, 435));
        preview.close();
        QCOMPARE(preview.pageCount(), 0);
    }

    void unreadableFilesAreReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << "missing.pdf" << QByteArray() << "missing.pdf: file not found";
        QTest::newRow("not a PDF") << "note.pdf" << QByteArray("just text, no PDF") << "note.pdf: not a PDF file";
    }
    void unreadableFilesAreReported()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        // Empty content means that no file is made, which is the missing row.
        if (!content.isEmpty()) {
            QFile file(m_files.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        TestEngine engine;
        PdfView preview(engine.stage(), {0, 0, 320, 480});
        // A good document is opened first, so the failed open must also clear it: the page count
        // has to fall from 1 to 0.
        QVERIFY(preview.open(writePdf("good.pdf", 1)));
        QVERIFY(!preview.open(m_files.filePath(name)));
        QCOMPARE(preview.errorText(), expected);
        QVERIFY(!preview.isOpen());
        QCOMPARE(preview.pageCount(), 0);
    }
};

QTEST_MAIN(TestPdfView)
#include "tst_pdf_view.moc"
