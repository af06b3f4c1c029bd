#include "screens/documents/document_screens.h"

#include "ui/screen_context.h"

namespace DocumentScreens {

// No scene of this folder is built yet; screen tests open its names as recording stubs.
void registerScreens(const ScreenContext &)
{
}

} // namespace DocumentScreens
