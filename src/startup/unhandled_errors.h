#pragma once

struct AppState;
class ErrorHook;

// myUnhandledErrorListener: an error that escapes an event handler abandons that handler only;
// the message goes to the debug output in debug mode, else to "log.txt", and the app goes on
// with the next event.
namespace UnhandledErrors {

void install(ErrorHook &hook, const AppState &app);

} // namespace UnhandledErrors
