/*
 * Checks the AES-256-CBC and SHA-256 helpers against fixed vectors and against the openssl command
 * line. The raw form takes a key and an IV; the passphrase form makes its own salt, unless one is
 * given, and writes it into the output. Encryption is checked in both directions, so that a
 * mistake shared by our encrypt and decrypt cannot pass unseen. The refusal tests want no result
 * and a filled error text. The interoperability rows need an openssl program that can be found on
 * the path.
 */
#include "engine/platform/crypto.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray passphrase = "Pk9uW2lG7gWd3Yu6";

// Makes the same bytes on every run: 7, 138, 13 and so on. 131 is odd, so 256 bytes in a row hold
// every byte value once, zero bytes and line ends included.
QByteArray someBytes(int size)
{
    // Left unset because the loop below writes every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((qint64(i) * 131 + 7) % 256);
    return bytes;
}

// Runs the openssl command line on `input`; its output, or nothing when it failed.
std::optional<QByteArray> openssl(const QStringList &arguments, const QByteArray &input)
{
    // A program that cannot be started, crashes, runs over its time or exits with an error all
    // give nullopt, so a caller need not tell these apart.
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000))
        return std::nullopt;
    process.write(input);
    // openssl reads its input to the end, so without closing the channel it would wait for more
    // until the timeout. Data already written is still delivered first.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// Names neither a digest nor an iteration count for PBKDF2, so the passphrase form has to match
// openssl's own defaults.
QStringList opensslEncArguments(bool decrypt)
{
    QStringList arguments{"enc",   "-aes-256-cbc", "-pbkdf2",
                          "-salt", "-pass",        "pass:" + QString::fromLatin1(passphrase)};
    // Placed right after "enc", which must stay first as the name of the subcommand.
    if (decrypt)
        arguments.insert(1, "-d");
    return arguments;
}

} // namespace

class TestCrypto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // NIST SP 800-38A, F.2.5 / F.2.6 (CBC-AES256): four blocks, so our PKCS#7 padding adds a
    // fifth block after the published cipher text.
    void publishedCbcVectors()
    {
        const QByteArray key = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
        const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        const QByteArray plain =
            QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
        const QByteArray cipher =
            QByteArray::fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

        QString error;
        const std::optional<QByteArray> encrypted = Crypto::encryptAes256Cbc(plain, key, iv, &error);
        QVERIFY2(encrypted, qPrintable(error));
        // 64 bytes of plain text are whole blocks already, so the padding adds 16 more and the
        // result has 80.
        QCOMPARE(encrypted->size(), plain.size() + Crypto::aesBlockSize);
        // Only the first 64 bytes are in the published vector; the padding block is checked by
        // decrypting all 80.
        QCOMPARE(encrypted->left(cipher.size()).toHex(), cipher.toHex());
        QCOMPARE(Crypto::decryptAes256Cbc(*encrypted, key, iv, &error).value_or("failed"), plain);
    }

    void rawFormRefusesBadKeyOrData_data()
    {
        QTest::addColumn<QByteArray>("cipher");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("iv");
        const QByteArray key(32, 'k');
        const QByteArray iv(16, 'i');
        // The text has 15 bytes, so with one byte of padding the cipher text is a single block.
        const QByteArray good = Crypto::encryptAes256Cbc("some plain text", key, iv).value_or(QByteArray());
        QTest::newRow("short key") << good << QByteArray(16, 'k') << iv;
        QTest::newRow("short IV") << good << key << QByteArray(8, 'i');
        QTest::newRow("not whole blocks") << good.left(good.size() - 1) << key << iv;
        QTest::newRow("empty") << QByteArray() << key << iv;
        QByteArray badPadding = good;
        // One changed bit garbles the whole decrypted block, the padding with it. Key and IV are
        // fixed, so the outcome is the same on every run.
        badPadding[badPadding.size() - 1] = char(badPadding.at(badPadding.size() - 1) ^ 0x01);
        QTest::newRow("damaged last block") << badPadding << key << iv;
    }
    void rawFormRefusesBadKeyOrData()
    {
        QFETCH(QByteArray, cipher);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, iv);
        QString error;
        QVERIFY(!Crypto::decryptAes256Cbc(cipher, key, iv, &error));
        QVERIFY(!error.isEmpty());
    }

    void passphraseFormInteroperatesWithOpenssl_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        // The sizes lie around the 16 byte block: 15 gets one byte of padding, 16 a whole extra
        // block, 17 gets 15 bytes.
        QTest::newRow("one byte short of a block") << someBytes(15);
        QTest::newRow("exactly one block") << someBytes(16);
        QTest::newRow("one byte over a block") << someBytes(17);
        QTest::newRow("package-sized binary") << someBytes(300 * 1024 + 3);
    }
    void passphraseFormInteroperatesWithOpenssl()
    {
        QFETCH(QByteArray, plain);

        // First openssl encrypts and we decrypt; further down the roles are swapped.
        const std::optional<QByteArray> fromOpenssl = openssl(opensslEncArguments(false), plain);
        QVERIFY2(fromOpenssl, "openssl enc failed");
        QVERIFY(fromOpenssl->startsWith("Salted__"));
        QString error;
        QCOMPARE(Crypto::decryptWithPassphrase(*fromOpenssl, passphrase, &error).value_or("failed: " + error.toUtf8()),
                 plain);

        const QByteArray ours = Crypto::encryptWithPassphrase(plain, passphrase);
        QCOMPARE(openssl(opensslEncArguments(true), ours).value_or("openssl could not decrypt ours"), plain);
    }

    void saltIsFreshForEveryEncryption()
    {
        const QByteArray first = Crypto::encryptWithPassphrase("same text", passphrase);
        const QByteArray second = Crypto::encryptWithPassphrase("same text", passphrase);
        // The output begins with the 8 bytes "Salted__", and the salt is the next 8.
        QVERIFY(first.mid(8, 8) != second.mid(8, 8));
        QCOMPARE(Crypto::decryptWithPassphrase(second, passphrase).value_or("failed"), QByteArray("same text"));
    }

    void passphraseFormRefusesWrongKeyOrData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("messagePart");
        // A fixed salt keeps each row's outcome the same on every run.
        const QByteArray good =
            Crypto::encryptWithPassphrase("SELECT 1;\nSELECT 2;\n", passphrase, "\x01\x02\x03\x04\x05\x06\x07\x08");
        // This key differs from the right one in its first letter alone. The format holds no check
        // value, so a wrong key shows only in the padding, which a random salt would now and then
        // let pass by chance.
        QTest::newRow("wrong key") << good << QByteArray("Qk7rT2mQ9xLw4Zb1") << QString("wrong key");
        QTest::newRow("plain zip, no header")
            << QByteArray("PK\x03\x04 not encrypted at all") << passphrase << QString("Salted__");
        // 16 bytes are the header and the salt, so no cipher block is left to decrypt.
        QTest::newRow("header and salt only") << good.left(16) << passphrase << QString("blocks");
        // The 20 byte text fills two blocks; less 5 bytes, 27 of the 32 remain, which is not a
        // whole number of blocks.
        QTest::newRow("cut short") << good.left(good.size() - 5) << passphrase << QString("blocks");
    }
    void passphraseFormRefusesWrongKeyOrData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, key);
        QFETCH(QString, messagePart);
        QString error;
        QVERIFY(!Crypto::decryptWithPassphrase(data, key, &error));
        // Ties a part of each message to its cause, so rewording the errors in Crypto can break
        // these rows.
        QVERIFY2(error.contains(messagePart), qPrintable(error));
    }

    void sha256InLowerCaseHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        // A null QString counts as empty text and gives the digest of no bytes.
        QTest::newRow("empty") << QString()
                               << QString("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QString("abc")
                             << QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        // Digest of the UTF-8 bytes, as the server's password digests are.
        QTest::newRow("accented text") << QStringLiteral("contraseña")
                                       << QString("edf9cf90718610ee7de53c0dcc250739239044de9ba115bb0ca6026c3e4958a5");
    }
    void sha256InLowerCaseHex()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(Crypto::sha256Hex(text), digest);
    }
};

// Needs no display: this form of the macro makes a QCoreApplication only.
QTEST_GUILESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
