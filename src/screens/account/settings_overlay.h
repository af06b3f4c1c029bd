#pragma once

#include "engine/widgets/table_view.h"
#include "modules/scene_params/settings_result.h"
#include "screens/account/settings_rows.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <optional>

struct ScreenContext;

// The home's side menu `settings`: a column along the right edge listing the areas and links
// the edition offers, with the sign-in or sign-out button at its foot. It carries nothing out:
// as it begins to hide it tells the home's resumeSettings() which row was chosen, or none when
// it was closed by a touch beside it.
class SettingsOverlay : public KitOverlay
{
public:
    static constexpr int chooseFadeMs = 300;
    static constexpr int slideMs = 500;

    explicit SettingsOverlay(const ScreenContext &context);

    // What is drawn, for the screen tests.
    const QList<SettingsRows::Row> &rows() const { return m_rows; }
    const QList<SettingsRows::SocialButton> &socialButtons() const { return m_social; }
    QString bottomLabel() const { return m_bottomLabel; }
    QRectF columnRect() const { return m_column; }
    QRectF bottomRect() const { return m_bottom; }
    TableView *table() const { return m_table; }

protected:
    void readParams(const QVariantMap &) override { }
    void create(const SceneEvent &event) override;
    void draw() override;
    void reportResult() override;

private:
    void drawRow(TableRow &row);
    void drawSocialButtons(TableRow &row);
    void rowTouched(const RowTouchEvent &event);
    void choose(const SettingsResult &result, SceneEffect effect, int ms);
    void dismiss();

    const ScreenContext &m_context;
    QList<SettingsRows::Row> m_rows;
    QList<SettingsRows::SocialButton> m_social;
    QString m_bottomLabel;
    std::optional<SettingsResult> m_result;
    TableView *m_table = nullptr; // drawn anew by each redraw
    QRectF m_column;
    QRectF m_bottom;
};
