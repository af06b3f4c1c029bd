/*
 * Stateless TLS helpers that hold no connection: a check on OpenSSL, a cipher list and a reader
 * for PEM certificates.
 */
#include "engine/network/tls.h"

#include <openssl/ssl.h>

namespace Tls {

bool isAvailable()
{
    return OPENSSL_init_ssl(0, nullptr) == 1;
}

QByteArray clientCipherList()
{
    return QByteArrayLiteral("DEFAULT:ECDHE-RSA-AES128-SHA");
}

QList<QSslCertificate> certificatesFromFile(const QString &path)
{
    // FixedString takes the path literally, so a name holding * or [ is not expanded as a pattern.
    return QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
}

} // namespace Tls
