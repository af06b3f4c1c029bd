#include "screens/documents/document_screens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/documents/commercial_documents_scene.h"
#include "screens/documents/history_scene.h"
#include "screens/documents/receipts_scene.h"
#include "startup/application.h"
#include "ui/screen_context.h"

namespace DocumentScreens {

void registerScreens(const ScreenContext &context)
{
    SceneManager &scenes = context.app.engine().scenes();
    scenes.registerScene(SceneNames::documentHistory, [&context] { return std::make_unique<HistoryScene>(context); });
    scenes.registerScene(SceneNames::receipts, [&context] { return std::make_unique<ReceiptsScene>(context); });
    scenes.registerScene(SceneNames::commercialDocuments,
                         [&context] { return std::make_unique<CommercialDocumentsScene>(context); });
}

} // namespace DocumentScreens
