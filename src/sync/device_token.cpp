#include "sync/device_token.h"

#include "app/text_sql.h"
#include "engine/platform/directories.h"
#include "engine/platform/whole_file.h"
#include "sync/edition_folder.h"

namespace DeviceToken {

namespace {

// YYYYMMDDHHMM as "YYYYMMDD HH:MM:00".
QString installTime(const QString &stamp)
{
    return stamp.left(8) + QLatin1Char(' ') + stamp.mid(8, 2) + QLatin1Char(':') + stamp.mid(10, 2)
        + QStringLiteral(":00");
}

} // namespace

bool isToken(const QString &token)
{
    return !token.isEmpty() && token != QLatin1String("nil");
}

QByteArray script(const Facts &facts)
{
    using SqlText::sqlStringLiteral;
    const QString now = facts.now.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
    const QString lines = QStringLiteral("DELETE FROM CLIENTS_TOKEN WHERE TOKEN=") + sqlStringLiteral(facts.token)
        + QStringLiteral("\r\n")
        + QStringLiteral("INSERT INTO CLIENTS_TOKEN "
                         "(CODIC_CLIENT,TOKEN,CODIC_PRODUCTE,FECHA_INSTALL,FECHA_UPGRADE,VERSION_APP) VALUES (")
        + sqlStringLiteral(facts.customerCode) + QLatin1Char(',') + sqlStringLiteral(facts.token) + QLatin1Char(',')
        + sqlStringLiteral(facts.productCode) + QLatin1Char(',') + sqlStringLiteral(installTime(facts.installStamp))
        + QLatin1Char(',') + sqlStringLiteral(now) + QLatin1Char(',') + sqlStringLiteral(facts.appVersion)
        + QStringLiteral(")\r\n");
    return lines.toUtf8();
}

bool upload(const Directories &directories, const Facts &facts, const QString &deviceId, const QString &ftpFolder,
            const FtpConnection &ftp)
{
    if (!isToken(facts.token))
        return false;
    const std::optional<QString> remote = EditionFolder(ftpFolder).docsFile(
        EditionFiles::deviceToken(deviceId, facts.now.toString(QStringLiteral("yyyyMMddHHmmss"))));
    const QString local = directories.filePath(Directories::Base::Documents, QStringLiteral("token.dll"));
    return remote && WholeFile::write(local, script(facts)) && ftp.upload({local, *remote}).ok();
}

} // namespace DeviceToken
