#pragma once

// The selection overlay's tests share one fixture: a real local database (the readers' test
// fixture: the real schema in a private root, a signed-in user), the kit's resources and
// English texts, a test engine and a parent scene that records what it is handed.

#include "engine/core/scene_manager.h"
#include "engine/display/image_object.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "ui/selection_overlay.h"

#include "../data/reader_test_support.h"
#include "overlay_test_support.h"
#include "ui_test_support.h"

namespace UiTestSupport {

class SelectionFixture
{
public:
    explicit SelectionFixture(QSize window = QSize(320, 480), const QString &user = QStringLiteral("U1"))
        : store(user)
    {
        useKitResourcesInEnglish(store.root());
        applyStorageLocations(store.app, store.root().directories());
        engine = std::make_unique<TestEngine>(store.root().directories(), window);
        scenes().registerScene<RecordingParent>(QStringLiteral("parent"));
        scenes().registerScene<HookedParent>(QStringLiteral("hookedParent"));
        registerKitOverlays(scenes(), app(), data());
        goTo(QStringLiteral("parent"));
    }
    ~SelectionFixture() { engine.reset(); }

    AppState &app() { return store.app; }
    DataState &data() { return *store.data; }
    SceneManager &scenes() { return engine->scenes(); }
    RecordingParent *parent() { return dynamic_cast<RecordingParent *>(scenes().currentScene()); }
    SelectionOverlay *overlay() { return dynamic_cast<SelectionOverlay *>(scenes().overlay()); }

    void goTo(const QString &scene)
    {
        scenes().gotoScene(scene, {SceneEffect::None, 0, {}});
        engine->advance(1);
    }
    void open(const QVariantMap &params)
    {
        scenes().showOverlay(SceneNames::selection, {SceneEffect::Fade, 200, params});
        engine->advance(200);
    }

    // Each drawn row as its texts joined by "|", with " [image]" when it shows a mark.
    QStringList drawnRows()
    {
        QStringList rows;
        TableView *list = overlay()->list();
        for (int index = 0; index < list->rowCount(); ++index) {
            TableRow *row = list->renderedRow(index);
            if (!row) {
                rows.append(QStringLiteral("<not in sight>"));
                continue;
            }
            QString shown = textsIn(*row).join(u'|');
            const QList<ImageObject *> marks = findAll<ImageObject>(*row);
            for (const ImageObject *mark : marks)
                shown += mark->isNull() ? QStringLiteral(" [missing image]") : QStringLiteral(" [image]");
            rows.append(shown);
        }
        return rows;
    }

    void touchRow(int row)
    {
        TableRow *shown = overlay()->list()->renderedRow(row - 1);
        QVERIFY(shown);
        tapAt(*engine, shown->mapToScene(QPointF(20, shown->size().height() / 2)));
    }
    void touchBackdrop() { tapAt(*engine, QPointF(3, 477)); }
    // The shell's back rule while an overlay shows.
    void pressBack()
    {
        app().overlayShown = false;
        scenes().hideOverlay(SceneEffect::ZoomInOutFade, 300);
    }
    void settle() { engine->advance(1000); }

    ReaderTestSupport::ReaderFixture store;
    std::unique_ptr<TestEngine> engine;
};

// A result as the tables write it: [tipo, value, nom], or empty for a missing result.
inline QVariantList asList(const std::optional<PopupResult> &result)
{
    if (!result)
        return {};
    return {result->tipo, result->value, result->nom};
}

} // namespace UiTestSupport
