#pragma once

#include "data/records_coupons.h"
#include "engine/core/stage.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/search_result.h"
#include "modules/scene_params/sign_in_params.h"
#include "sales/coupon_candidates.h"
#include "screens/coupons/candidate_pages.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"

#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>

class FlatButton;

class ThumbnailCache;
class ThumbnailRefresh;

// The coupon article selector `cuponSelector`: the customer chooses, for one coupon, the
// articles that meet its objective (step 0, working rows "O") and, for a gift coupon, the
// gifts (step 1, rows "R"). The choice lives in the working table until the progress button,
// once the step's target is reached, turns it into cart lines. Opened with {cuponItem (the
// coupon record), tipoSeleccion}; it re-opens itself to move between the steps.
class CouponSelectorScene
    : public ScreenScene
    , public SaleReceiver
    , public CouponVariantReceiver
    , public SearchReceiver
    , public SignInReceiver
{
public:
    static constexpr int searchDelayMs = 150;
    static constexpr double articleRowHeight = 80;

    explicit CouponSelectorScene(const ScreenContext &context);
    ~CouponSelectorScene() override;

    void takeSaleResult(const std::optional<SaleResult> &result) override;
    double stepCouponVariant(const QVariantMap &row, VariantStep step, double quantity, const QString &variant1,
                             const QString &variant2) override;
    void resumeSearch(const std::optional<SearchResult> &result) override;
    void validateUser(const QVariantMap &result) override;

    // What is shown, for the screen tests.
    TableView *table() const { return m_table; }
    const QList<CouponCandidate> &candidates() const { return m_candidates; }
    CouponCandidates::Step step() const { return m_step; }
    bool isEditing() const { return m_editing; }
    bool isTargetReached() const { return m_targetReached; }
    QRectF backRect() const { return m_backRect; }
    QRectF progressRect() const { return m_progressRect; }
    // The article row of a candidate (from 0), or -1 while it has none.
    int rowOfCandidate(int candidate) const;
    // The plus and minus of a rendered article row, in stage coordinates.
    QRectF plusRect(int row) const;
    QRectF minusRect(int row) const;

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

private:
    // Screen and list (coupon_selector_scene.cpp).
    void drawScene();
    void drawHeader(QRectF safe);
    void searchAndFill();
    void fillFirstPage();
    void reloadTable();
    void resetValues();
    QString kind() const;
    void refuseOpening(const QString &message);

    // Rows (coupon_selector_rows.cpp).
    void renderInfo(TableRow &row);
    void renderLoadMore(TableRow &row);
    void renderArticle(TableRow &row, int candidateIndex);
    void drawTypeBadge(TableRow &row, const Article &article, QRectF thumbnail);
    void drawRowTexts(TableRow &row, const CouponCandidate &candidate, double price, double quantity);
    void drawRowButtons(TableRow &row, int candidateIndex, bool withVariants);
    void onRowTouch(const RowTouchEvent &event);

    // Steps and finishes (coupon_selector_steps.cpp).
    void stepRow(int candidateIndex, bool up);
    bool mayAdd(double stock, double shownAfter);
    void writeGrid(const SaleResult &result);
    void openSalePopup(int candidateIndex);
    void openProductSheet(const QString &article);
    void drawProgress();
    void finish();
    void finishObjective();
    void finishGifts();
    void goBack();
    void switchStep(CouponCandidates::Step step);
    void leaveTo(const QString &scene, const QVariantMap &params);

    SceneBusyIndicator m_busy;
    CouponPtr m_coupon;
    CouponCandidates::Step m_step = CouponCandidates::Step::Objective;
    QList<CouponCandidate> m_candidates;
    CandidatePages m_pages;
    double m_target = 0;
    double m_current = 0;
    bool m_targetReached = false;
    bool m_editing = false;
    bool m_keepState = false;
    bool m_popupOpen = false;
    QString m_touchedThumbnail;
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    std::unique_ptr<ThumbnailRefresh> m_refreshTimer;
    std::optional<Orientation> m_orientationAtHide;
    QPointer<TableView> m_table;
    QPointer<FlatButton> m_progressButton;
    QRectF m_backRect;
    QRectF m_progressRect;
    QList<QPointer<DisplayObject>> m_progressParts;
};
