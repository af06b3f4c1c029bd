#pragma once

#include <QSize>
#include <QString>

class Preferences;

// Facts about the device the app runs on. The engine holds the facts in force
// (Engine::device()): the platform's own, unless a test or a debug option sets its own with
// Engine::setDevice(), e.g. a phone model and pixel size.
struct DeviceInfo
{
    QString platform;         // "android", "ios", "linux", "windows", "macos", ...
    QString model;            // the model name the platform reports ("iPad13,4", "Pixel 7", ...)
    QString deviceId;         // stable for this device across launches
    QSize pixelSize;          // the screen (or window) in device pixels
    bool isSimulator = false; // a development run, not a real device
    bool isTablet = false;    // the platform's own idea of a tablet
};

namespace Device {

// The desktop's real facts: platform from the OS, model from the machine, a device id derived
// from the machine's unique id (or a random one kept in the preferences), the primary screen.
DeviceInfo desktopInfo(const Preferences &preferences);

} // namespace Device
