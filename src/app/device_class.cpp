#include "app/device_class.h"

#include <algorithm>

DeviceClass classifyDevice(const DeviceInfo &device)
{
    DeviceClass result;
    result.isIpad = device.model.startsWith(QLatin1String("iPad"));
    result.isIphone = device.model.startsWith(QLatin1String("iPho"));

    const int width = device.pixelSize.width();
    const int height = device.pixelSize.height();
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    // Compared without division so an empty size counts as no long screen.
    result.isLongScreen = shorter > 0 && longer * 10 > shorter * 16;
    // The height as the platform reports it at launch, whatever the orientation.
    result.isTallTablet = result.isIpad || height >= 1500;

    if (result.isTallTablet && device.platform != QLatin1String("android")) {
        result.buttonSize = 18;
        result.barHeight = 28;
    }
    if (result.isIphone) {
        result.buttonSize = 24;
        result.barHeight = 42;
        result.actionButtonSize = 30;
        if (result.isLongScreen) {
            result.buttonSize = 26;
            result.barHeight = 44;
        }
    }
    return result;
}
