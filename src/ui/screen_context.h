#pragma once

class ActivityIndicator;
class Application;

// What every screen is built with: the application (state, engine, services) and its busy
// indicator. Each screen folder's registerScreens() hands it to the scenes it registers.
struct ScreenContext
{
    Application &app;
    ActivityIndicator &busy;
};
