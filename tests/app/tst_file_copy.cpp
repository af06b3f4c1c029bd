/*
 * Checks that FileCopy::copyFile either replaces the whole destination and returns true, or
 * returns false and leaves the destination as it was. Each row works in its own temporary folder,
 * where a file named "old" already exists, and compares both the result and the bytes found
 * afterwards.
 */
#include "app/file_copy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // write returns the number of bytes taken, or -1 on an error, so a partial write counts as a
    // failure too.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker text tells a file that cannot be opened from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestFileCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyReplacesTheWholeDestinationOrLeavesIt_data()
    {
        QTest::addColumn<QString>("source"); // relative to the folder; "" none
        QTest::addColumn<QByteArray>("sourceBytes");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QByteArray>("destinationAfter");

        QTest::newRow("empty file") << "a" << QByteArray("") << "b" << true << QByteArray("");
        // "new" has 3 bytes against the 16 of "previous content", so a copy that did not truncate
        // would leave a tail behind.
        QTest::newRow("longer destination replaced whole")
            << "a" << QByteArray("new") << "old" << true << QByteArray("new");
        // The explicit length of 5 is needed because the first byte is zero and would otherwise
        // end the literal.
        QTest::newRow("binary content") << "a" << QByteArray("\x00\xff\r\n\x1a", 5) << "b" << true
                                        << QByteArray("\x00\xff\r\n\x1a", 5);
        QTest::newRow("missing source leaves the destination")
            << "missing" << QByteArray() << "old" << false << QByteArray("previous content");
        QTest::newRow("destination folder missing")
            << "a" << QByteArray("x") << "no/such/b" << false << QByteArray("<unreadable>");
    }
    void copyReplacesTheWholeDestinationOrLeavesIt()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, sourceBytes);
        QFETCH(QString, destination);
        QFETCH(bool, copied);
        QFETCH(QByteArray, destinationAfter);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("old")), "previous content"));
        // A null array means that no source is written, whereas QByteArray("") is empty but not
        // null and creates an empty file.
        if (!sourceBytes.isNull())
            QVERIFY(writeFile(dir.filePath(source), sourceBytes));

        QCOMPARE(FileCopy::copyFile(dir.filePath(source), dir.filePath(destination)), copied);
        QCOMPARE(readFile(dir.filePath(destination)), destinationAfter);
    }
};

QTEST_MAIN(TestFileCopy)
#include "tst_file_copy.moc"
