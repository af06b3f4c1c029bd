#pragma once

#include "modules/scene_params/search_result.h"
#include "screens/catalogue/search_field.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <optional>

struct ScreenContext;

// The search bar `searchmenu2`: a header-wide search field with a way back, shown instead of
// the search panel where the edition offers no whole catalogue and the habitual products are
// the catalogue, so that only a text search is left. It reports to the opener's
// resumeSearch() once, as it begins to hide, and only with a search ("buscar" and the text);
// closed any other way it calls nothing.
class SearchBar : public KitOverlay
{
public:
    static constexpr int slideMs = 500;

    explicit SearchBar(const ScreenContext &context);

    QRectF backButtonRect() const { return m_back; }
    QRectF searchButtonRect() const { return m_search; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void dropNativeWidgets() override;
    void show(ScenePhase phase, const SceneEvent &event) override;

private:
    void dismiss();

    const ScreenContext &m_context;
    SearchField m_field;
    std::optional<SearchResult> m_result;
    QRectF m_back;
    QRectF m_search;
};
