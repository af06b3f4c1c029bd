#pragma once

#include <QSize>
#include <QString>

// Facts about the device the app runs on. In the app they come from the platform; a test (or
// a debug option) sets its own with Device::setInfo(), e.g. a phone model and pixel size.
struct DeviceInfo
{
    QString platform;    // "android", "ios", "linux", "windows", "macos", ...
    QString model;       // the model name the platform reports ("iPad13,4", "Pixel 7", ...)
    QString deviceId;    // stable for this device across launches
    QSize pixelSize;     // the screen (or window) in device pixels
    bool isSimulator = false; // a development run, not a real device
    bool isTablet = false;    // the platform's own idea of a tablet
};

namespace Device {

// The facts in force: those set with setInfo(), else the desktop's own.
const DeviceInfo &info();
void setInfo(const DeviceInfo &info);
void reset();

// The desktop's real facts: platform from the OS, model from the machine, a device id derived
// from the machine's unique id (or a random one kept in the preferences), the primary screen.
DeviceInfo desktopInfo();

} // namespace Device
