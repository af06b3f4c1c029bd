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
        result.sizeButton = 18;
        result.heightBar = 28;
    }
    if (result.isIphone) {
        result.sizeButton = 24;
        result.heightBar = 42;
        result.sizeButtonAction = 30;
        if (result.isLongScreen) {
            result.sizeButton = 26;
            result.heightBar = 44;
        }
    }
    return result;
}
