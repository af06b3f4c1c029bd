#pragma once

#include "engine/core/timers.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/search_result.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/coupons/coupon_list_rows.h"
#include "ui/activity_indicator.h"
#include "ui/delayed_navigation.h"
#include "ui/screen_scene.h"
#include "ui/text_entry_overlay.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

// The coupon list `cuponList`: the customer's visible coupons with uses left as picture cards,
// one or two to a row, a row on which a promotional code is typed, an optional title picture,
// and a header of area buttons. A card, or a typed code that names a coupon (visible or not),
// opens the coupon detail `cuponInfo` with the coupon's place among all coupons.
class CouponListScene
    : public ScreenScene
    , public TextEntryReceiver
    , public SearchReceiver
    , public SignInReceiver
{
public:
    static constexpr int detailDelayMs = 150;
    static constexpr int searchDelayMs = 300;

    explicit CouponListScene(const ScreenContext &context);

    void popupTextSelect(const std::optional<TextEntryResult> &result) override;
    void resumeSearch(const std::optional<SearchResult> &result) override;
    void validateUser(const QVariantMap &result) override;

    // What is shown, for the screen tests.
    TableView *table() const { return m_table; }
    const QList<CouponListRows::Row> &rows() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // The header's buttons by id ("back", "carro", "globoCarro", "promociones", "cupones",
    // "favorito", "habituales", "config", "doccom"), in stage coordinates.
    const QList<std::pair<QString, QRectF>> &headerButtons() const { return m_buttons; }

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void screenResized() override;

private:
    void redraw();
    void drawHeader(QRectF safe);
    void drawBadge(QRectF cart);
    void drawTable(QRectF area);
    void renderRow(TableRow &row);
    void renderCards(TableRow &row, const CouponListRows::Row &plan);
    void onRowTouch(int index, QPointF position, bool ended, bool cancelled);
    void onHeaderButton(const QString &id);
    void openCatalogue(const QString &filter, bool busy);
    void openDetail(const QString &code);
    void askCode(const QString &preset);

    SceneBusyIndicator m_busy;
    DelayedNavigation m_navigation;
    QPointer<TableView> m_table;
    QList<CouponListRows::Row> m_rows;
    QList<std::pair<QString, QRectF>> m_buttons;
    int m_columns = 1;
    std::optional<QString> m_touchedCard; // the coupon code of the card the touch began on
    bool m_touchedCode = false;
    bool m_textOpen = false; // hihaPop
    bool m_searchOpen = false;
    TimerId m_searchTimer = 0;
    QString m_lastCode;
};
