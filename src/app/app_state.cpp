#include "app/app_state.h"

#include "app/calendar.h"
#include "app/device_class.h"
#include "app/log.h"
#include "engine/platform/directories.h"

void applyDeviceFacts(AppState &state, const DeviceInfo &device)
{
    state.platform = device.platform;
    state.iddevice = device.deviceId;
    state.systemIsSimulator = device.isSimulator;
    state.debugMode = device.isSimulator;

    const DeviceClass deviceClass = classifyDevice(device);
    state.esIpad = deviceClass.isIpad;
    state.esTelf = deviceClass.isIphone;
    state.adjustNavBar = deviceClass.isLongScreen;
    state.tabletHight = deviceClass.isTallTablet;
    state.sizeButton = deviceClass.sizeButton;
    state.heightBar = deviceClass.heightBar;
    state.sizeButtonAction = deviceClass.sizeButtonAction;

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

void applyStorageLocations(AppState &state)
{
    state.directoriCache = Directories::path(Directories::Base::Caches);
    state.pathDB = Directories::filePath(Directories::Base::Caches, QStringLiteral("database/trestal.sqlite"));
}

void applyCalendar(AppState &state, int currentYear)
{
    const Calendar::PickerYears picker = Calendar::pickerYears(currentYear);
    state.currYear = picker.baseYear;
    state.years = picker.years;
}

void applyDebugOutput(const AppState &state)
{
    AppLog::setDebugOutputEnabled(state.debugMode);
}

void initialiseAppState(AppState &state, const DeviceInfo &device, int currentYear)
{
    applyDeviceFacts(state, device);
    applyStorageLocations(state);
    applyCalendar(state, currentYear);
    applyDebugOutput(state);
}
