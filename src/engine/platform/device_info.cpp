/*
 * Gathers facts about the desktop machine from Qt into one DeviceInfo. Each helper has an answer
 * ready for when the system gives none: a stored random id without a machine id, a fixed size
 * without a screen. The preferences are read, and perhaps written, only in the first of these
 * cases.
 */
#include "engine/platform/device_info.h"

#include "engine/platform/preferences.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUuid>

namespace Device {
namespace {

QString desktopPlatform()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("macos");
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("windows");
    return kernel; // "linux", "freebsd", ...
}

QString desktopDeviceId(const Preferences &preferences)
{
    // The machine id is private to the machine: publish only a digest of it.
    const QByteArray machineId = QSysInfo::machineUniqueId();
    // The 64 hex digits are cut to 32, the same length as the Id128 form of the UUID used below.
    if (!machineId.isEmpty())
        return QString::fromLatin1(QCryptographicHash::hash(machineId, QCryptographicHash::Sha256).toHex().left(32));
    QString stored = preferences.value(QStringLiteral("device"), QStringLiteral("id")).toString();
    if (stored.isEmpty()) {
        // Saved at once, so that the next launch finds this id instead of drawing another.
        stored = QUuid::createUuid().toString(QUuid::Id128);
        preferences.setValue(QStringLiteral("device"), QStringLiteral("id"), stored);
    }
    return stored;
}

QSize primaryScreenPixels()
{
    // The cast gives null under a plain QCoreApplication or with no application at all, where
    // there is no screen to ask for.
    const QScreen *screen =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return QSize(320, 480);
    // Qt reports the size in logical pixels: 1440 x 900 at a ratio of 2 gives 2880 x 1800.
    return screen->size() * screen->devicePixelRatio();
}

} // namespace

DeviceInfo desktopInfo(const Preferences &preferences)
{
    DeviceInfo info;
    info.platform = desktopPlatform();
    info.model = QSysInfo::prettyProductName();
    info.deviceId = desktopDeviceId(preferences);
    info.pixelSize = primaryScreenPixels();
    return info;
}

} // namespace Device
