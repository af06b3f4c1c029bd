#pragma once

#include "sync/ftp_connection.h"

#include "engine/platform/directories.h"
#include <QByteArray>
#include <QDateTime>

#include <QString>

// The device-token script the end of a sign-in leaves for the back office, when the server's
// settings gave the device a push token: it files the token under the customer, replacing
// whatever held it before. Two CR LF-ended statements; every text value through the one SQL
// escape, since the script is SQL text by contract.
namespace DeviceToken {

struct Facts
{
    QString customerCode; // codic_client of the local `clients`, "" when there is none
    QString token;
    QString productCode;  // "331" on Android, "330" elsewhere
    QString installStamp; // twelve digits, year to minute
    QString appVersion;
    QDateTime now;
};

// A token of "" or "nil" is no token: nothing is sent for it.
bool isToken(const QString &token);

QByteArray script(const Facts &facts);

// Writes the script as "token.dll" of the documents directory and uploads it as
// "docs/durvel_token_<device>_<time>.dll" of the edition folder; false when it did not go.
bool upload(const Directories &directories, const Facts &facts, const QString &deviceId, const QString &ftpFolder,
            const FtpConnection &ftp);

} // namespace DeviceToken
