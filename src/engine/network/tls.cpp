#include "engine/network/tls.h"

#include <QSslCipher>
#include <QSslSocket>

namespace Tls {
namespace {

const QString legacyCipherName = QStringLiteral("ECDHE-RSA-AES128-SHA");

QList<QSslCipher> withLegacyCipher(QList<QSslCipher> ciphers)
{
    for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
        if (cipher.name() == legacyCipherName && !ciphers.contains(cipher))
            ciphers.append(cipher);
    }
    return ciphers;
}

} // namespace

bool isAvailable()
{
    return QSslSocket::supportsSsl();
}

QSslConfiguration clientConfiguration(const TlsOptions &options)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.setCiphers(withLegacyCipher(configuration.ciphers()));
    if (!options.caCertificates.isEmpty())
        configuration.setCaCertificates(options.caCertificates);
    return configuration;
}

QList<QSslCertificate> certificatesFromFile(const QString &path)
{
    return QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
}

} // namespace Tls
