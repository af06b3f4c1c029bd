#pragma once

#include "data/data_state.h"
#include "modules/scene_names.h"
#include "ui/kit_overlay.h"
#include "ui/selection_kind.h"
#include "ui/selection_params.h"

#include "engine/widgets/table_view.h"

#include <QPointer>

#include <memory>
#include <optional>

class TableRow;
class TableView;
class SceneManager;

// The selection overlay `popup`: one modal scene that shows a short menu or a list, chosen by
// the kind `tipo` (selection_kind.h), over a dimmed screen. The parent's popupSelect receives
// the result once, as the overlay begins to hide: the choice, or none when the backdrop or the
// back key closed it (kind "5" reports itself with an empty value even then). The parent's
// childOverlayShown / childOverlayHidden run as it shows and hides, when the parent has them.
//
//     scenes.showOverlay(SceneNames::selection, {SceneEffect::Fade, 200, params.toParams()});
class SelectionOverlay : public KitOverlay
{
public:
    static constexpr int chosenFadeMs = 300;
    static constexpr int backdropFadeMs = 200;

    SelectionOverlay(AppState &app, DataState &data);
    ~SelectionOverlay() override;

    // What is drawn, for tests and for the screens' own checks.
    TableView *list() const { return m_list; }
    const QList<SelectionRow> &shownRows() const { return m_rows; }
    const SelectionLayout &shownLayout() const { return m_layout; }
    const std::optional<PopupResult> &resultSlot() const { return m_result; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void screenResized() override;

private:
    SelectionContext context();
    void drawFrame();
    void drawRow(TableRow &row) const;
    void choose(int row);

    AppState &m_appState;
    DataState &m_data;
    PopupParams m_params;
    std::unique_ptr<SelectionKind> m_kind;
    std::optional<PopupResult> m_result;
    QList<SelectionRow> m_rows;
    SelectionLayout m_layout;
    QPointer<TableView> m_list;
};

// Registers the kit's overlays (popup, popupText) with the scene manager, sharing the app's
// state with them.
void registerKitOverlays(SceneManager &scenes, AppState &app, DataState &data);
