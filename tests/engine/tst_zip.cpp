/*
 * Tests packing and unpacking by ZipArchive with real files under a temporary root, made anew for
 * each test and data row. Archives come from ZipArchive itself for the round trips, and from
 * writeRawZip where a test needs exact names or bytes. Results are judged by comparing snapshots
 * of whole folders, so a file lost, added or altered below the root shows up. The refusal test
 * builds an archive, damages it, takes its snapshot and only then unpacks, and that order must
 * stay.
 */
#include "engine/platform/zip_archive.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

// Writes an archive exactly as given, names included: the hostile ones are what the tests need.
bool writeRawZip(const QString &path, const Entries &entries)
{
    QuaZip zip(path);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &[name, contents] : entries) {
        QuaZipFile file(&zip);
        // Stored, not deflated, so a test can find an entry's bytes in the archive and damage them.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, 0, 0))
            return false;
        file.write(contents);
        file.close();
    }
    zip.close();
    // Closing writes the central directory, so the result is known only after close().
    return zip.getZipError() == ZIP_OK;
}

// Creates missing parent folders first. QVERIFY needs a void function and returns only from this
// helper when it fails: the test is marked as failed, but its body runs on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that can't be opened reads as empty, so this alone can't tell a missing file from an
// empty one; treeOf can, by its keys.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below `folder`, by relative path, with its contents.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    // QMap orders by key, so two trees compare equal whatever order the iterator visits the files
    // in. Folders are not listed, so an empty one leaves no trace here.
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(folder).relativeFilePath(path), fileContents(path));
    }
    return tree;
}

// Predictable bytes that repeat every 251 positions: index 0 gives 0, 1 gives 138, 2 gives 25. The
// product is widened to 64 bits because at index 299999, used below, it is 2375692081, beyond a
// 32-bit int.
QByteArray binaryBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((qint64(i) * 7919) % 251);
    return bytes;
}

} // namespace

class TestZip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // QtTest calls init() before each test function and each data row. Replacing the old
        // QTemporaryDir deletes its folder, so nothing carries over.
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }

    void packedFolderUnpacksToTheSameTree()
    {
        const QString source = m_root->filePath("source");
        const QMap<QString, QByteArray> tree{
            {"a.txt", "alpha\n"},
            {".hidden", "dot file"},
            {"sub/b.bin", binaryBytes(300000)},
            {QStringLiteral("sub/deeper/ñandú café.txt"), "accented name"},
            {"empty.txt", ""},
        };
        for (auto it = tree.begin(); it != tree.end(); ++it)
            writeFile(QDir(source).filePath(it.key()), it.value());
        // Written inside the folder it packs: it must not end up inside itself.
        const QString archive = QDir(source).filePath("images.zip");

        QString error;
        QVERIFY2(ZipArchive::packFolder(source, archive, &error), qPrintable(error));
        std::optional<QStringList> names = ZipArchive::entryNames(archive, &error);
        QVERIFY2(names, qPrintable(error));
        QStringList expectedNames = tree.keys();
        // Compared unsorted: the entry names must come back in the key order of the map, and
        // without images.zip.
        QCOMPARE(QStringList(*names), expectedNames);

        const QString destination = m_root->filePath("destination");
        std::optional<QStringList> unpacked = ZipArchive::unpack(archive, destination, &error);
        QVERIFY2(unpacked, qPrintable(error));
        QStringList sortedUnpacked = *unpacked;
        // Sorted here because this test asks only which files were unpacked, not in which order.
        sortedUnpacked.sort();
        QCOMPARE(sortedUnpacked, expectedNames);
        QCOMPARE(treeOf(destination), tree);
    }

    void packedFileIsStoredUnderItsOwnName()
    {
        const QString database = m_root->filePath("caches/trestal.sqlite");
        writeFile(database, binaryBytes(50000));
        const QString archive = m_root->filePath("caches/_!BDD20261231.zip");
        QString error;
        QVERIFY2(ZipArchive::packFile(database, archive, &error), qPrintable(error));
        // The entry carries the bare file name, without the caches folder. On failure value_or
        // gives an empty list, so the comparison fails instead of reading an empty optional.
        QCOMPARE(ZipArchive::entryNames(archive).value_or(QStringList()), QStringList{"trestal.sqlite"});
        std::optional<QStringList> unpacked = ZipArchive::unpack(archive, m_root->filePath("check"), &error);
        QVERIFY2(unpacked, qPrintable(error));
        QCOMPARE(fileContents(m_root->filePath("check/trestal.sqlite")), binaryBytes(50000));
    }

    void failedPackKeepsTheOldArchive()
    {
        const QString archive = m_root->filePath("old.zip");
        writeFile(archive, "previous archive");
        QString error;
        QVERIFY(!ZipArchive::packFile(m_root->filePath("missing.sqlite"), archive, &error));
        QVERIFY2(error.contains("missing.sqlite"), qPrintable(error));
        QCOMPARE(fileContents(archive), QByteArray("previous archive"));
        // The old archive must be the only file left, hidden ones included, so a failed pack may
        // not leave a half-written file beside it.
        QCOMPARE(QDir(m_root->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zip"});
    }

    void unpackReplacesSameNamesAndKeepsOtherFiles()
    {
        const QString destination = m_root->filePath("caches");
        writeFile(QDir(destination).filePath("DurvelPC.dll"), "old script");
        writeFile(QDir(destination).filePath("keep.txt"), "kept");
        const QString archive = m_root->filePath("PELLAMO2.zip");
        QVERIFY(writeRawZip(archive, {{"DurvelPC.dll", "new script"}, {"trestal.sqlite", "db"}}));

        QString error;
        std::optional<QStringList> unpacked = ZipArchive::unpack(archive, destination, &error);
        QVERIFY2(unpacked, qPrintable(error));
        QCOMPARE(*unpacked, (QStringList{"DurvelPC.dll", "trestal.sqlite"}));
        QCOMPARE(treeOf(destination),
                 (QMap<QString, QByteArray>{
                     {"DurvelPC.dll", "new script"}, {"keep.txt", "kept"}, {"trestal.sqlite", "db"}}));
    }

    void refusedArchiveChangesNothing_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("damage");
        // An empty part accepts any message, since every string contains the empty string; the
        // test separately requires that there is a message.
        QTest::addColumn<QString>("messagePart");
        // Comes first in the rows with a bad entry: an unpack that wrote entries as it read them
        // would leave good.txt behind before it met the bad one.
        const QPair<QString, QByteArray> good{"good.txt", "good"};
        // The root of the row is not made yet; the test puts it in place of "{root}".
        const QString absolute = QStringLiteral("{root}/escaped.txt");
        QTest::newRow("parent segment") << Entries{good, {"../escaped.txt", "x"}} << QString("")
                                        << QString("../escaped.txt");
        // Goes down one folder and up two, so it ends beside the destination, although it doesn't
        // start with two dots.
        QTest::newRow("parent segment further down")
            << Entries{good, {"a/../../escaped.txt", "x"}} << QString("") << QString("a/../../escaped.txt");
        QTest::newRow("parent segment, backslashes")
            << Entries{good, {"..\\escaped.txt", "x"}} << QString("") << QString("..\\escaped.txt");
        QTest::newRow("absolute path") << Entries{good, {absolute, "x"}} << QString("") << QString("absolute");
        QTest::newRow("drive letter with slash")
            << Entries{good, {"C:/escaped.txt", "x"}} << QString("") << QString("drive");
        QTest::newRow("drive letter alone") << Entries{good, {"C:escaped.txt", "x"}} << QString("") << QString("drive");
        QTest::newRow("not an archive") << Entries{} << QString("garbage") << QString("not a readable zip");
        QTest::newRow("cut short") << Entries{good, {"big.bin", binaryBytes(20000)}} << QString("truncate")
                                   << QString("");
        QTest::newRow("damaged entry") << Entries{good, {"big.bin", binaryBytes(20000)}} << QString("flip")
                                       << QString("corrupt");
        QTest::newRow("missing file") << Entries{} << QString("missing") << QString("no such file");
        QTest::newRow("entry over the cap")
            << Entries{good, {"big.bin", binaryBytes(20000)}} << QString("cap") << QString("too large");
        QTest::newRow("entry longer than declared")
            << Entries{good, {"big.bin", binaryBytes(20000)}} << QString("understate") << QString("corrupt");
        // Room for the entries, but not for the margin kept free beside them.
        QTest::newRow("beyond the free space")
            << Entries{good, {"big.bin", binaryBytes(20000)}} << QString("full") << QString("free space");
    }
    void refusedArchiveChangesNothing()
    {
        QFETCH(Entries, entries);
        QFETCH(QString, damage);
        QFETCH(QString, messagePart);
        for (auto &entry : entries)
            entry.first.replace("{root}", m_root->path());
        const QString archive = m_root->filePath("package.zip");
        if (damage == "garbage") {
            writeFile(archive, binaryBytes(5000));
        } else if (damage != "missing") {
            QVERIFY(writeRawZip(archive, entries));
            QByteArray bytes = fileContents(archive);
            // Half the file is gone, and with it the central directory that a zip keeps at its
            // end.
            if (damage == "truncate")
                bytes.truncate(bytes.size() / 2);
            if (damage == "understate") {
                // The entry's uncompressed size, in its local and its central header.
                for (const auto &[signature, offset, nameAt] :
                     {std::tuple{"PK\x03\x04", 22, 30}, std::tuple{"PK\x01\x02", 24, 46}}) {
                    // Walks the headers of this kind until the name field holds big.bin, passing
                    // over good.txt. Starting at -1 makes the first search begin at byte 0, and a
                    // name that isn't found ends the loop with -1.
                    qsizetype at = -1;
                    do
                        at = bytes.indexOf(signature, at + 1);
                    while (at >= 0 && bytes.mid(at + nameAt, 7) != "big.bin");
                    QVERIFY(at >= 0);
                    // 100 as a little-endian 32-bit number, while 20000 bytes are stored. The
                    // explicit length 4 is needed, because a plain literal would end at the first
                    // zero byte.
                    bytes.replace(at + offset, 4, QByteArray("\x64\0\0\0", 4));
                }
            }
            if (damage == "flip") {
                // The content repeats every 251 bytes, so the first match lies at content offset
                // 211 (10000 = 39 x 251 + 211). Changing one byte there leaves sizes and headers
                // intact and breaks only the checksum.
                const qsizetype at = bytes.indexOf(binaryBytes(20000).mid(10000, 32));
                QVERIFY(at > 0);
                bytes[at] = char(bytes[at] ^ 0x55);
            }
            writeFile(archive, bytes);
        }
        const QString destination = m_root->filePath("destination");
        writeFile(QDir(destination).filePath("keep.txt"), "kept");
        // Taken of the whole root once the archive is in place, so that it covers the archive, the
        // destination and any file that escapes to the folder above.
        const QMap<QString, QByteArray> before = treeOf(m_root->path());

        QString error;
        ZipArchive::UnpackLimits limits;
        if (damage == "cap")
            limits.entrySizeCap = 10000;
        if (damage == "full")
            limits.freeSpace = 30000;
        QVERIFY(!ZipArchive::unpack(archive, destination, &error, limits));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(messagePart), qPrintable(error));
        QCOMPARE(treeOf(m_root->path()), before);
        // treeOf doesn't see empty folders, so the destination's own listing is checked too: a
        // working folder left there would fail here.
        QCOMPARE(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"keep.txt"});
    }

private:
    std::optional<QTemporaryDir> m_root;
};

QTEST_GUILESS_MAIN(TestZip)
#include "tst_zip.moc"
