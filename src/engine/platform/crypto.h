#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// AES-256-CBC with PKCS#7 padding, and SHA-256 digests. Base64 needs nothing of ours:
// QByteArray::toBase64() / fromBase64() do it.
namespace Crypto {

constexpr int aesKeySize = 32;
constexpr int aesBlockSize = 16; // also the IV size

// Raw form: a 32-byte key and a 16-byte IV. A wrong key shows up as bad padding, reported as
// an error (with about one chance in 256 a wrong key yields valid-looking padding; callers
// that must know check the content, e.g. that it unpacks).
std::optional<QByteArray> encryptAes256Cbc(const QByteArray &plain, const QByteArray &key, const QByteArray &iv,
                                           QString *errorMessage = nullptr);
std::optional<QByteArray> decryptAes256Cbc(const QByteArray &cipher, const QByteArray &key, const QByteArray &iv,
                                           QString *errorMessage = nullptr);

// The file form of `openssl enc -aes-256-cbc -pbkdf2 -salt -pass pass:<passphrase>`: the text
// "Salted__", an 8-byte salt, then the cipher text; key and IV come from PBKDF2-HMAC-SHA256 of
// the passphrase and the salt with 10,000 iterations. Encryption draws a random salt unless
// one of 8 bytes is given (tests want fixed output).
QByteArray encryptWithPassphrase(const QByteArray &plain, const QByteArray &passphrase, const QByteArray &salt = {});
std::optional<QByteArray> decryptWithPassphrase(const QByteArray &data, const QByteArray &passphrase,
                                                QString *errorMessage = nullptr);

// SHA-256 of the UTF-8 bytes of `text` (or of raw bytes), as 64 lower-case hex digits.
QString sha256Hex(const QByteArray &data);
QString sha256Hex(const QString &text);

} // namespace Crypto
