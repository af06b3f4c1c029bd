#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <optional>

// How a TLS client decides to trust its peer.
//
// By default the peer's chain is verified against the system's trusted certificates and its
// name against `peerName`. `caCertificates`, when given, replace the system store (a private
// back office with its own authority). `trustedCertificate` accepts exactly that one leaf
// certificate whatever its chain or names (a server with a self-signed certificate the user
// was given); every other certificate is still verified as above.
struct TlsOptions
{
    QString peerName;
    QList<QSslCertificate> caCertificates;
    std::optional<QSslCertificate> trustedCertificate;
};

namespace Tls {

// Whether the TLS backend could be loaded; without it no connection can be secured.
bool isAvailable();

// The TLS 1.2 cipher list of every secured connection (TLS 1.2 or later, so a server that
// offers only 1.3 is reached): the library's defaults plus ECDHE-RSA-AES128-SHA, which older
// back-office servers insist on.
QByteArray clientCipherList();

// Certificates of a PEM file (empty when the file cannot be read).
QList<QSslCertificate> certificatesFromFile(const QString &path);

} // namespace Tls
