#include "sync/package_decryption.h"

#include "engine/platform/crypto.h"
#include "engine/platform/whole_file.h"

#include <QFile>

namespace PackageDecryption {

Status decryptFile(const QString &path, const QString &packageKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{Failure::Kind::LocalFile, file.errorString()};
    const QByteArray cipher = file.readAll();
    file.close();
    if (packageKey.isEmpty())
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("no package key is set")};
    QString error;
    const std::optional<QByteArray> plain = Crypto::decryptWithPassphrase(cipher, packageKey.toUtf8(), &error);
    if (!plain)
        return Failure{Failure::Kind::Data, error};
    // About one wrong key in 256 still yields valid padding; what a package decrypts to is a
    // zip archive, so anything else is refused rather than written over the package.
    if (!plain->startsWith("PK\x03\x04") && !plain->startsWith("PK\x05\x06"))
        return Failure{Failure::Kind::Data, QStringLiteral("the decrypted content is not a package")};
    // Written whole: a failed write keeps the encrypted package.
    if (!WholeFile::write(path, *plain))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("the decrypted package cannot be written")};
    return {};
}

} // namespace PackageDecryption
