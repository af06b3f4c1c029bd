#pragma once

#include "engine/platform/device_info.h"

// The device class the layout follows, worked out once at launch from the device facts:
// which family of device it is and the icon button, bar and action button sizes that go
// with it.
struct DeviceClass
{
    bool isIpad = false;       // the model name begins with "iPad"
    bool isIphone = false;     // the model name begins with "iPho"
    bool isLongScreen = false; // the longer pixel side is more than 1.6 times the shorter
    bool isTallTablet = false; // an iPad, or a pixel height of 1500 or more
    int buttonSize = 20;
    int barHeight = 30;
    int actionButtonSize = 25;
};

// Sizes start at 20, 30, 25; a tall tablet off Android takes 18, 28, 25; an iPhone 24, 42, 30,
// and a long-screen iPhone 26, 44, 30 (later rules win).
DeviceClass classifyDevice(const DeviceInfo &device);
