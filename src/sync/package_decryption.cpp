#include "sync/package_decryption.h"

#include "engine/platform/crypto.h"
#include "engine/platform/whole_file.h"

#include <QFile>

namespace PackageDecryption {

bool decryptFile(const QString &fileName, Directories::Base base, const QString &packageKey, QString *errorMessage)
{
    const QString path = Directories::filePath(base, fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    const QByteArray cipher = file.readAll();
    file.close();
    if (packageKey.isEmpty()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("no package key is set");
        return false;
    }
    const std::optional<QByteArray> plain = Crypto::decryptWithPassphrase(cipher, packageKey.toUtf8(), errorMessage);
    if (!plain)
        return false;
    // About one wrong key in 256 still yields valid padding; what a package decrypts to is a
    // zip archive, so anything else is refused rather than written over the package.
    if (!plain->startsWith("PK\x03\x04") && !plain->startsWith("PK\x05\x06")) {
        if (errorMessage)
            *errorMessage = QStringLiteral("the decrypted content is not a package");
        return false;
    }
    // Written whole: a failed write keeps the encrypted package.
    if (!WholeFile::write(path, *plain)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("the decrypted package cannot be written");
        return false;
    }
    return true;
}

} // namespace PackageDecryption
