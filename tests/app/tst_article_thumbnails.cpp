// The article thumbnails kept in the temporary directory: a finished fetch is taken up as the
// thumbnail is asked for, and a code that could name another folder has none.
#include "app/article_thumbnails.h"
#include "app/file_safe_code.h"

#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Spells out where the tests expect a code's pictures: Images under the temporary directory, then
// the code in its file-safe form. That form matters for a code like "A/1", whose slash would
// otherwise split the path into two folders.
QString folderOf(const Directories &directories, const QString &code)
{
    return directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/") + FileSafeCode::toFileSafe(code);
}

// Creates missing parent folders first, since QFile::open does not. A failed open or a short write
// gives false, so callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened reads as empty, which still fails a comparison with real content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestArticleThumbnails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noThumbnailGivesNone()
    {
        TestRoot root;
        QVERIFY(!ArticleThumbnails::cachedFile(root.directories(), QStringLiteral("A1")));
    }

    void aFinishedFetchReplacesTheThumbnail()
    {
        TestRoot root;
        const QString folder = folderOf(root.directories(), QStringLiteral("A/1"));
        QVERIFY(writeFile(folder + QStringLiteral("/thumb.jpg"), "old"));
        QVERIFY(writeFile(folder + QStringLiteral("/thumb_temp.jpg"), "new"));
        // The lookup itself does the swap: thumb_temp.jpg has to take the place of the existing
        // thumb.jpg before the path comes back.
        const std::optional<QString> file = ArticleThumbnails::cachedFile(root.directories(), QStringLiteral("A/1"));
        QCOMPARE(file, std::optional<QString>(folder + QStringLiteral("/thumb.jpg")));
        QCOMPARE(readFile(*file), QByteArray("new"));
        // A copy that left the temporary file behind would fail here.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/thumb_temp.jpg")));
    }

    void codesThatNameNoFolderOfTheirOwnHaveNone_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }
    void codesThatNameNoFolderOfTheirOwnHaveNone()
    {
        QFETCH(QString, code);
        TestRoot root;
        // A thumbnail one folder up must never be taken for the article's.
        QVERIFY(writeFile(root.directories().path(Directories::Base::Temporary) + QStringLiteral("/thumb.jpg"), "x"));
        // Joined unchecked, an empty code and "." would lead to this file and ".." to the one
        // above it, so each row has a decoy it could wrongly find.
        QVERIFY(writeFile(root.directories().path(Directories::Base::Temporary) + QStringLiteral("/Images/thumb.jpg"),
                          "x"));
        QVERIFY(!ArticleThumbnails::cachedFile(root.directories(), code));
    }

    void thePlaceholderIsAResource()
    {
        TestRoot root;
        QCOMPARE(ArticleThumbnails::placeholderFile(root.directories()),
                 root.directories().filePath(Directories::Base::Resource, QStringLiteral("images/no_image.jpg")));
    }
};

QTEST_MAIN(TestArticleThumbnails)
#include "tst_article_thumbnails.moc"
