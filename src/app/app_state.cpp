/*
 * Fills the start-up fields of a caller-owned AppState from the device facts, the directories and
 * the current year. The initialising function runs four steps in turn: the first three write
 * separate groups of fields, while the last reads the state and sets the log's switch. No step
 * keeps data of its own, so calling one again simply overwrites what it wrote before.
 */
#include "app/app_state.h"

#include "app/calendar.h"
#include "app/device_class.h"
#include "app/log.h"

void applyDeviceFacts(AppState &state, const DeviceInfo &device)
{
    state.platform = device.platform;
    state.deviceId = device.deviceId;
    state.systemIsSimulator = device.isSimulator;

    // The class carries a value for all three sizes even when no device rule matched, so the
    // assignments below replace the state's own defaults in every case.
    const DeviceClass deviceClass = classifyDevice(device);
    state.isIpad = deviceClass.isIpad;
    state.isPhone = deviceClass.isIphone;
    state.isLongScreen = deviceClass.isLongScreen;
    state.isTallTablet = deviceClass.isTallTablet;
    state.buttonSize = deviceClass.buttonSize;
    state.barHeight = deviceClass.barHeight;
    state.actionButtonSize = deviceClass.actionButtonSize;

    const bool android = device.platform == QLatin1String("android");
    state.productCode = android ? QStringLiteral("331") : QStringLiteral("330");
    // A simulator on a Windows host separates paths with a backslash; everywhere else, and
    // always when simulating iOS, it is "/". Qt takes "/" on every host.
#ifdef Q_OS_WIN
    const bool backslash = device.isSimulator && device.platform != QLatin1String("ios");
#else
    const bool backslash = false;
#endif
    state.pathSlash = backslash ? QStringLiteral("\\") : QStringLiteral("/");
}

void applyStorageLocations(AppState &state, const Directories &directories)
{
    state.directories = directories;
    state.cacheDirectory = directories.path(Directories::Base::Caches);
    state.databasePath = directories.filePath(Directories::Base::Caches, QStringLiteral("database/trestal.sqlite"));
}

void applyCalendar(AppState &state, int currentYear)
{
    const Calendar::PickerYears picker = Calendar::pickerYears(currentYear);
    state.pickerBaseYear = picker.baseYear;
    state.years = picker.years;
}

void applyDebugOutput(const AppState &state)
{
    AppLog::setDebugOutputEnabled(state.systemIsSimulator);
}

void initialiseAppState(AppState &state, const DeviceInfo &device, const Directories &directories, int currentYear)
{
    // Must come before applyDebugOutput, which reads the systemIsSimulator set here; in the other
    // order the log would follow the field's earlier value.
    applyDeviceFacts(state, device);
    applyStorageLocations(state, directories);
    applyCalendar(state, currentYear);
    applyDebugOutput(state);
}
