/*
 * Encrypts and decrypts with AES-256-CBC through OpenSSL and makes SHA-256 digests through Qt. The
 * raw and the passphrase forms both end in runCipher(), which checks sizes and does the work in
 * either direction. The passphrase form first derives key and IV from the passphrase and a salt,
 * and stores that salt ahead of the cipher text so that decryption can derive the same pair again.
 * No state is kept between calls.
 */
#include "engine/platform/crypto.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <memory>

namespace Crypto {
namespace {

constexpr QByteArrayView saltMagic = "Salted__";
constexpr int saltSize = 8;
constexpr int pbkdf2Iterations = 10000; // what `openssl enc -pbkdf2` uses when given no -iter

// Returns the empty result itself, so a caller can report and leave in one statement; a null
// errorMessage just drops the text.
std::optional<QByteArray> fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return std::nullopt;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

// The values are those EVP_CipherInit_ex takes as its last argument, 0 to decrypt and 1 to
// encrypt, so the cast in runCipher() depends on them.
enum class Direction { Decrypt = 0, Encrypt = 1 };

std::optional<QByteArray> runCipher(Direction direction, const QByteArray &input, const QByteArray &key,
                                    const QByteArray &iv, QString *errorMessage)
{
    if (key.size() != aesKeySize || iv.size() != aesBlockSize)
        return fail(
            errorMessage,
            QStringLiteral("AES-256-CBC needs a %1-byte key and a %2-byte IV").arg(aesKeySize).arg(aesBlockSize));
    // Padding adds 1 to 16 bytes, so even empty plain text encrypts to one block, and an empty or
    // uneven input cannot be cipher text. Encryption takes any length, including none.
    if (direction == Direction::Decrypt && (input.isEmpty() || input.size() % aesBlockSize != 0))
        return fail(errorMessage, QStringLiteral("the encrypted data is not a whole number of AES blocks"));

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Leaves a block to spare for the padding: 20 bytes of plain text get room for 36, of which
    // Update writes 16 and Final another 16.
    QByteArray output(input.size() + aesBlockSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    int finalWritten = 0;
    // The chain stops at the first failure, a null context included. Final must come last and
    // write after Update's bytes: it adds the padding when encrypting, and checks and strips it
    // when decrypting.
    const bool ok = context
        && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), int(direction)) == 1
        && EVP_CipherUpdate(context.get(), out, &written, bytes(input), int(input.size())) == 1
        && EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) == 1;
    if (!ok) {
        return fail(errorMessage,
                    direction == Direction::Decrypt
                        ? QStringLiteral("cannot decrypt: wrong key or damaged data (bad padding)")
                        : QStringLiteral("cannot encrypt"));
    }
    // Cuts the spare room off; for decryption this also leaves out the padding.
    output.resize(written + finalWritten);
    return output;
}

// Key (32 bytes) then IV (16 bytes), both drawn from one PBKDF2 output as `openssl enc` does.
QByteArray deriveKeyAndIv(const QByteArray &passphrase, const QByteArray &salt)
{
    // 48 bytes in one run: callers take 0 to 31 as the key with left() and 32 to 47 as the IV with
    // mid().
    QByteArray derived(aesKeySize + aesBlockSize, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(passphrase.constData(), int(passphrase.size()), bytes(salt), int(salt.size()), pbkdf2Iterations,
                      EVP_sha256(), int(derived.size()), reinterpret_cast<unsigned char *>(derived.data()));
    return derived;
}

} // namespace

std::optional<QByteArray> encryptAes256Cbc(const QByteArray &plain, const QByteArray &key, const QByteArray &iv,
                                           QString *errorMessage)
{
    return runCipher(Direction::Encrypt, plain, key, iv, errorMessage);
}

std::optional<QByteArray> decryptAes256Cbc(const QByteArray &cipher, const QByteArray &key, const QByteArray &iv,
                                           QString *errorMessage)
{
    return runCipher(Direction::Decrypt, cipher, key, iv, errorMessage);
}

QByteArray encryptWithPassphrase(const QByteArray &plain, const QByteArray &passphrase, const QByteArray &salt)
{
    QByteArray usedSalt = salt;
    // A salt of any other length, not only an empty one, is replaced: two random 32-bit words fill
    // the 8 bytes exactly.
    if (usedSalt.size() != saltSize) {
        quint32 words[saltSize / sizeof(quint32)];
        QRandomGenerator::system()->fillRange(words);
        usedSalt = QByteArray(reinterpret_cast<const char *>(words), saltSize);
    }
    const QByteArray keyAndIv = deriveKeyAndIv(passphrase, usedSalt);
    const std::optional<QByteArray> cipher =
        runCipher(Direction::Encrypt, plain, keyAndIv.left(aesKeySize), keyAndIv.mid(aesKeySize), nullptr);
    // The salt is not secret and has to travel with the data. Five bytes of plain text give 8 + 8
    // + 16 = 32 bytes.
    return saltMagic.toByteArray() + usedSalt + cipher.value_or(QByteArray());
}

std::optional<QByteArray> decryptWithPassphrase(const QByteArray &data, const QByteArray &passphrase,
                                                QString *errorMessage)
{
    // Data of just the 16 header bytes passes here, and runCipher() then refuses the empty
    // remainder.
    if (!data.startsWith(saltMagic) || data.size() < saltMagic.size() + saltSize)
        return fail(errorMessage, QStringLiteral("the data does not start with a \"Salted__\" header"));
    const QByteArray salt = data.mid(saltMagic.size(), saltSize);
    const QByteArray keyAndIv = deriveKeyAndIv(passphrase, salt);
    return runCipher(Direction::Decrypt, data.mid(saltMagic.size() + saltSize), keyAndIv.left(aesKeySize),
                     keyAndIv.mid(aesKeySize), errorMessage);
}

QString sha256Hex(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QString sha256Hex(const QString &text)
{
    return sha256Hex(text.toUtf8());
}

} // namespace Crypto
