#pragma once

#include "engine/core/scene_effect.h"
#include "sales/sales_context.h"

#include <QString>

class SceneManager;

// Small operations that several parts of the app share.
namespace FileHelpers {

// copyFile: copies `source` over `destination` (both full paths), replacing its whole content.
// The copy is written under a temporary name and put in place only when complete, so a failed
// copy leaves an existing destination as it was. False when the source is missing or cannot be
// read, or the destination cannot be written.
bool copyFile(const QString &source, const QString &destination);

} // namespace FileHelpers

namespace CartShortcuts {

// AfegimBarcode: one more unit of the article at `index` of dbArticles. The first cart line of
// that article gets 1 more and is priced again; without one, a new line of quantity 1 is added.
// An index outside the list does nothing.
void addOneUnit(SalesContext &context, qsizetype index);

} // namespace CartShortcuts

namespace SceneShortcuts {

// CloseScreen: goes to `sceneName`, or back to the previous scene when it is empty; at once for
// SceneEffect::None, otherwise with the effect in 250 ms.
void closeScreen(SceneManager &scenes, SceneEffect effect, const QString &sceneName = {});

} // namespace SceneShortcuts
