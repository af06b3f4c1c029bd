/*
 * Runs the name and address rules of CommercialDocumentFile over tables of rows, then its progress
 * estimate. A name goes through localName, which also looks into the caches folder when the name
 * ends in .link, so that test first writes the row's link file there. A base address and a file go
 * through remoteUrl, where nothing is fetched. Both functions answer with an optional, and the
 * tables write a refusal as an empty string.
 */
#include "sync/commercial_document_file.h"

#include "test_root.h"

#include <QFile>
#include <QtTest>

using CommercialDocumentFile::Progress;

// The names under which commercial documents are fetched and kept, and the download's bar.
class TestCommercialDocumentFile : public QObject
{
    Q_OBJECT

    static CommercialDocument document(const QString &name, const QString &file = QStringLiteral("x.pdf"))
    {
        // The file has a default because the name is what varies between the rows that use this
        // helper.
        return {name, QStringLiteral("Description"), file, QString()};
    }

private slots:
    void localNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("linkFile"); // written under the name; empty: none
        QTest::addColumn<QString>("expected");    // "" refused
        QTest::newRow("a plain name") << QStringLiteral("tarifa.pdf") << QByteArray() << QStringLiteral("tarifa.pdf");
        // The last line's extension, pdf, replaces .link, and one.txt on the first line has no
        // say. The final line end does not count as an empty last line. Blanks and parentheses of
        // the name become %20, %28 and %29.
        QTest::newRow("a link takes its last line's extension")
            << QStringLiteral("Price list (B).link") << QByteArray("one.txt\r\nhttp://host/folder/list.pdf\r\n")
            << QStringLiteral("Price%20list%20%28B%29.pdf");
        QTest::newRow("link without a dot before it is no link")
            << QStringLiteral("checklink.pdf") << QByteArray() << QStringLiteral("checklink.pdf");
        QTest::newRow("a link file that is missing") << QStringLiteral("gone.link") << QByteArray() << QString();
        QTest::newRow("a last line without an extension")
            << QStringLiteral("odd.link") << QByteArray("http://host/noextension\n") << QString();
        QTest::newRow("a separator") << QStringLiteral("../etc/passwd") << QByteArray() << QString();
        QTest::newRow("a backslash") << QStringLiteral("a\\b.pdf") << QByteArray() << QString();
        QTest::newRow("an absolute path") << QStringLiteral("/tmp/x.pdf") << QByteArray() << QString();
        QTest::newRow("dot dot") << QStringLiteral("..") << QByteArray() << QString();
        QTest::newRow("no name") << QString() << QByteArray() << QString();
    }
    void localNames()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, linkFile);
        QFETCH(QString, expected);
        TestRoot root;
        const QString caches = root.directories().path(Directories::Base::Caches);
        // A row without link content leaves no file behind, which is how gone.link comes to be
        // missing. The file goes under the name as given, not under its encoded form.
        if (!linkFile.isEmpty()) {
            QFile file(caches + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(linkFile);
        }
        const std::optional<QString> local = CommercialDocumentFile::localName(document(name), caches);
        QCOMPARE(local.value_or(QString()), expected);
    }

    void remoteAddresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // "" refused
        QTest::newRow("one slash between the parts")
            << QStringLiteral("http://127.0.0.1:8080/edition/") << QStringLiteral("tarifa.pdf")
            << QStringLiteral("http://127.0.0.1:8080/edition/DocumentosComerciales/tarifa.pdf");
        // A raw # or ? would start the fragment or the query and cut the path short. The slash
        // inside the file stays a separator, and ñ is encoded as its two UTF-8 bytes.
        QTest::newRow("segments are percent-encoded")
            << QStringLiteral("https://host/e") << QStringLiteral("Año 2024/lista #1?.pdf")
            << QStringLiteral("https://host/e/DocumentosComerciales/A%C3%B1o%202024/lista%20%231%3F.pdf");
        QTest::newRow("no climbing out") << QStringLiteral("http://host/") << QStringLiteral("../secret.pdf")
                                         << QString();
        QTest::newRow("no file") << QStringLiteral("http://host/") << QString() << QString();
        QTest::newRow("no web address") << QStringLiteral("file:///etc/") << QStringLiteral("a.pdf") << QString();
    }
    void remoteAddresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const std::optional<QUrl> url = CommercialDocumentFile::remoteUrl(base, file);
        // FullyEncoded matters here: the default form of toString decodes part of the escapes, and
        // the rows could not check them.
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), expected);
    }

    void progressWithAndWithoutASize()
    {
        Progress announced;
        QCOMPARE(announced.fraction(500, 1000), 0.5);
        // The estimate lives in the object from call to call, so the next two calls must share
        // one. At 999999 bytes it goes from 999999 to 1999998, and the fraction from nearly 1 to
        // 0.5.
        Progress unannounced;
        QVERIFY(unannounced.fraction(999998, -1) > 0.99);
        // Once the bytes reach the estimate it grows by as much, and the bar falls back.
        QCOMPARE(unannounced.fraction(999999, -1), 0.5);
        QCOMPARE(unannounced.estimate, qint64(1999998));
    }
};

QTEST_MAIN(TestCommercialDocumentFile)
#include "tst_commercial_document_file.moc"
