/*
 * Checks that directory listings come sorted by name, filtered by kind and with the right size and
 * time for each entry. Every test and data row starts from the same small folder tree, written
 * afresh in a temporary directory with fixed modification times, so the expected values can be
 * constants.
 */
#include "engine/platform/directory_listing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sets the modification time by hand, in seconds since the epoch, so that it does not depend on
// when the test runs.
void writeFile(const QString &path, const QByteArray &contents, qint64 modifiedSecs)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.flush(); // a write flushed later would move the time again
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(modifiedSecs), QFileDevice::FileModificationTime));
}

QStringList namesOf(const QList<FileEntry> &entries)
{
    QStringList names;
    for (const FileEntry &entry : entries)
        names.append(entry.name);
    return names;
}

} // namespace

class TestFileListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Replacing the temporary directory deletes the one of the test before, with its files.
        m_root.emplace();
        QVERIFY(m_root->isValid());
        QDir root(m_root->path());
        QVERIFY(root.mkdir("Tmp"));
        QVERIFY(root.mkpath("Tmp/sub"));
        // Written in the reverse of the expected order, so a listing in order of creation would
        // fail.
        writeFile(root.filePath("Tmp/b.txt"), "12345", 1700000000);
        writeFile(root.filePath("Tmp/a.dll"), "", 1600000000);
        writeFile(root.filePath("Tmp/.part"), "x", 1500000000);
    }

    void entriesAreSortedAndFiltered_data()
    {
        QTest::addColumn<DirectoryListing::Filter>("filter");
        QTest::addColumn<QStringList>("names");
        // The file with a leading dot is expected too, but not the "." and ".." entries.
        QTest::newRow("files and folders")
            << DirectoryListing::Filter::FilesAndFolders << QStringList{".part", "a.dll", "b.txt", "sub"};
        QTest::newRow("files only") << DirectoryListing::Filter::FilesOnly << QStringList{".part", "a.dll", "b.txt"};
        QTest::newRow("folders only") << DirectoryListing::Filter::FoldersOnly << QStringList{"sub"};
    }
    void entriesAreSortedAndFiltered()
    {
        QFETCH(DirectoryListing::Filter, filter);
        QFETCH(QStringList, names);
        QCOMPARE(namesOf(DirectoryListing::entries(m_root->filePath("Tmp"), filter)), names);
    }

    void entriesCarrySizeTimeAndKind()
    {
        const QList<FileEntry> entries = DirectoryListing::entries(m_root->filePath("Tmp"));
        QCOMPARE(entries.size(), 4);
        // Index 2 relies on the sorted order: .part, a.dll, b.txt, sub.
        const FileEntry &text = entries.at(2);
        QCOMPARE(text.name, QStringLiteral("b.txt"));
        QCOMPARE(text.path, QDir(m_root->path()).filePath("Tmp/b.txt"));
        QCOMPARE(text.size, 5);
        QCOMPARE(text.modifiedSecs, 1700000000);
        QVERIFY(!text.isDirectory);
        QVERIFY(entries.at(3).isDirectory);
        // Folders report 0, whatever size the file system gives them.
        QCOMPARE(entries.at(3).size, 0);
    }

    void missingPlacesHoldNothing()
    {
        QVERIFY(DirectoryListing::entries(m_root->filePath("no-such-folder")).isEmpty());
        // A missing path gives an empty optional, a missing folder an empty list; neither is an
        // error.
        QVERIFY(!FileEntry::of(m_root->filePath("Tmp/missing.txt")));
        const std::optional<FileEntry> folder = FileEntry::of(m_root->filePath("Tmp"));
        QVERIFY(folder && folder->isDirectory);
        // The default entry keeps the member access valid if the file is not found.
        QCOMPARE(FileEntry::of(m_root->filePath("Tmp/a.dll")).value_or(FileEntry()).modifiedSecs, 1600000000);
    }

private:
    std::optional<QTemporaryDir> m_root;
};

QTEST_GUILESS_MAIN(TestFileListing)
#include "tst_file_listing.moc"
