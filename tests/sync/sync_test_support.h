#pragma once

// Files of the sync tests: a sandbox whose directories are rooted in a fresh folder, and
// small readers and writers of whole files.

#include "app/edition_settings.h"
#include "engine/platform/directories.h"

#include "../data/schema_test_support.h"
#include "ftp_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

namespace SyncTestSupport {

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The archive with every entry declaring `size` bytes, in its own header and in the
// directory: an entry that turns out larger than it says (a package that outgrows the room
// its sizes asked for).
inline QByteArray declaringSize(QByteArray zip, quint32 size)
{
    const auto patch = [&zip, size](const QByteArray &signature, qsizetype field) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1))
            qToLittleEndian(size, zip.data() + at + field);
    };
    patch(QByteArrayLiteral("PK\x03\x04"), 22);
    patch(QByteArrayLiteral("PK\x01\x02"), 24);
    return zip;
}

inline QString cachesFile(const Directories &directories, const QString &name)
{
    return directories.filePath(Directories::Base::Caches, name);
}

// What a back office runs to encrypt a package: the standard command-line tool. A salt of the
// test's own makes every run meet the same bytes; an empty one asks for a random salt.
inline QByteArray encryptWithTheTool(const QString &plainPath, const QString &passphrase,
                                     const QString &salt = QStringLiteral("0a1b2c3d4e5f6071"))
{
    QProcess tool;
    const QString out = plainPath + QStringLiteral(".enc");
    QStringList arguments{QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-pbkdf2")};
    arguments << (salt.isEmpty() ? QStringList{QStringLiteral("-salt")} : QStringList{QStringLiteral("-S"), salt});
    arguments << QStringLiteral("-pass") << QStringLiteral("pass:") + passphrase << QStringLiteral("-in") << plainPath
              << QStringLiteral("-out") << out;
    tool.start(QStringLiteral("openssl"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return readFile(out);
}

// The edition's account on a loopback server.
inline void useServer(EditionSettings &settings, const FtpFixture &server)
{
    settings.ftpHost = server.host();
    settings.ftpUser = server.options().user;
    settings.ftpPass = SecretText(server.options().password);
    settings.ftpPort = server.port();
}

// Documents, caches and temporary directories in a folder of their own for one test;
// filePath() names a place outside them, for files a test prepares.

} // namespace SyncTestSupport
