/*
 * Checks that a package encrypted by the tool is decrypted in its place, and that whatever cannot
 * be decrypted is refused with its bytes untouched. Each test gets a new sandbox with a zip built
 * by init, puts some form of it where the app caches its download, calls decryptFile there and
 * reads the file back. The zip's bytes in m_package are the reference for success; for a refusal
 * it is the content written just before the call.
 */
#include "sync/package_decryption.h"

#include "engine/platform/zip_archive.h"
#include "sync_test_support.h"

#include <QtTest>

using namespace SyncTestSupport;

namespace {

const QString key = QStringLiteral("K3yOfTheP4ckage");

} // namespace

// Packages encrypted by the standard tool with the edition's key, and everything else.
class TestPackageDecryption : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_sandbox;
    QByteArray m_package; // a real zip archive, as the back office publishes it

private slots:
    void init()
    {
        // A new root for each data row, so no file of an earlier row can make a check pass.
        m_sandbox.emplace();
        const QString inner = m_sandbox->filePath(QStringLiteral("trestal.sqlite"));
        QVERIFY(writeFile(inner, QByteArray(5000, 'x') + "end of the package database"));
        const QString zip = m_sandbox->filePath(QStringLiteral("PELLAMO2.zip"));
        QVERIFY(ZipArchive::packFile(inner, zip));
        m_package = readFile(zip);
        QVERIFY(!m_package.isEmpty());
    }
    void cleanup() { m_sandbox.reset(); }

    void encryptedPackageIsDecryptedInPlace()
    {
        const QString plain = m_sandbox->filePath(QStringLiteral("PELLAMO2.zip"));
        const QByteArray encrypted = encryptWithTheTool(plain, key, QString()); // a random salt
        QVERIFY(encrypted.startsWith("Salted__"));
        QVERIFY(writeFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip")), encrypted));
        // The encrypted file must not read as a zip, or the entry list checked at the end would
        // prove nothing about the decryption.
        QVERIFY(!ZipArchive::entryNames(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip"))));

        const Status decrypted =
            PackageDecryption::decryptFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip")), key);
        // The failure is read only when there is one, as the message may be built even if the
        // check holds.
        QVERIFY2(decrypted, qPrintable(decrypted ? QString() : decrypted.failure().text));
        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip"))), m_package);
        QCOMPARE(ZipArchive::entryNames(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip"))),
                 std::optional<QStringList>(QStringList{QStringLiteral("trestal.sqlite")}));
    }

    void refusedFilesStayAsTheyWere_data()
    {
        QTest::addColumn<QString>("encryptKey"); // "" for a package that was never encrypted
        QTest::addColumn<QString>("decryptKey");
        QTest::addColumn<int>("truncateTo"); // bytes kept (negative: bytes cut off the end), 0 for all
        // Each row spoils one thing. The header is 16 bytes, the 8 of the marker and 8 of salt, so
        // keeping 16 leaves no encrypted byte at all.
        QTest::newRow("wrong key") << key << QStringLiteral("AnotherKey123456") << 0;
        QTest::newRow("plain zip") << QString() << key << 0;
        QTest::newRow("cut off in the middle") << key << key << -7;
        QTest::newRow("only the salt header") << key << key << 16;
        QTest::newRow("no key set") << key << QString() << 0;
    }
    void refusedFilesStayAsTheyWere()
    {
        QFETCH(QString, encryptKey);
        QFETCH(QString, decryptKey);
        QFETCH(int, truncateTo);
        QByteArray content = encryptKey.isEmpty()
            ? m_package
            : encryptWithTheTool(m_sandbox->filePath(QStringLiteral("PELLAMO2.zip")), encryptKey);
        QVERIFY(!content.isEmpty());
        // The sign picks the end that counts: 16 keeps the first 16 bytes, -7 drops the last 7,
        // and 0 leaves the content whole.
        if (truncateTo > 0)
            content.truncate(truncateTo);
        else if (truncateTo < 0)
            content.chop(-truncateTo);
        QVERIFY(writeFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip")), content));

        const Status decrypted = PackageDecryption::decryptFile(
            cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip")), decryptKey);
        QVERIFY(!decrypted);
        QVERIFY(!decrypted.failure().text.isEmpty());
        // Compared with what was written, not with m_package, since most rows never held the plain
        // zip.
        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip"))), content);
    }

    void decryptedContentMustBeAPackage()
    {
        const QString text = m_sandbox->filePath(QStringLiteral("notes.txt"));
        QVERIFY(writeFile(text, "not an archive"));
        // Key and encryption are right here, so the refusal can only come from looking at the
        // decrypted bytes, which are no zip. It is reported as a data failure, unlike a file that
        // cannot be read.
        const QByteArray encrypted = encryptWithTheTool(text, key);
        QVERIFY(writeFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip")), encrypted));
        const Status decrypted =
            PackageDecryption::decryptFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip")), key);
        QVERIFY(!decrypted);
        QCOMPARE(decrypted.failure().kind, Failure::Kind::Data);
        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("PELLAMO2.zip"))), encrypted);
    }

    void missingFileIsReported()
    {
        const Status decrypted =
            PackageDecryption::decryptFile(cachesFile(m_sandbox->directories(), QStringLiteral("absent.zip")), key);
        QVERIFY(!decrypted);
        QCOMPARE(decrypted.failure().kind, Failure::Kind::LocalFile);
        QVERIFY(!decrypted.failure().text.isEmpty());
        // A refused call must not leave an empty file behind under the missing name.
        QVERIFY(!QFile::exists(cachesFile(m_sandbox->directories(), QStringLiteral("absent.zip"))));
    }
};

QTEST_MAIN(TestPackageDecryption)
#include "tst_package_decryption.moc"
