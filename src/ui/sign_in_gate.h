#pragma once

struct AppState;
class Engine;

namespace SignInGate {

// The gate of the areas that need a customer: true when one is signed in. Otherwise it opens
// the sign-in overlay with its form, modal, zooming in over 250 ms, and returns false; the
// user taps the control again once signed in.
bool passes(Engine &engine, const AppState &app);

} // namespace SignInGate
