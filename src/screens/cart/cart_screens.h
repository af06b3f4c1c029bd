#pragma once

struct ScreenContext;

namespace CartScreens {

// Registers this folder's scenes with the application's scene manager, each under its name
// of modules/scene_names.h.
void registerScreens(const ScreenContext &context);

} // namespace CartScreens
