#pragma once

#include "engine/core/stage.h"
#include "engine/widgets/table_view.h"
#include "sales/promotion_candidates.h"
#include "sales/promotion_progress.h"
#include "screens/coupons/candidate_pages.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"

#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>

class ThumbnailCache;
class ThumbnailRefresh;

// The promotions scene `promoSelector`: the customer takes up one promotion line in two steps
// on the same scene, the products ("O" rows, until the line's rule is met) and then the gifts
// ("R" rows). The choice lives in LINPROMOCIONESTEMP; the cart changes only when the gifts are
// complete, or when the products step is met on a line that gives no gifts. Entered with PromoSelectorParams; it re-enters itself to move between the steps.
class PromoSelectorScene : public ScreenScene
{
public:
    static constexpr double candidateRowHeight = 80;

    explicit PromoSelectorScene(const ScreenContext &context);
    ~PromoSelectorScene() override;

    // What is shown, for the screen tests.
    TableView *table() const { return m_table; }
    const QList<PromoCandidate> &candidates() const { return m_candidates; }
    PromotionCandidates::Step step() const { return m_step; }
    const PromotionProgress::State &progress() const { return m_progress; }
    double selectedSum() const { return m_sum; }
    bool isEditing() const { return m_editing; }
    QRectF backRect() const { return m_backRect; }
    QRectF progressRect() const { return m_progressRect; }
    double fillWidth() const;
    int rowOfCandidate(int candidate) const;
    // The plus and minus of a drawn candidate row, in stage coordinates.
    QRectF plusRect(int row) const;
    QRectF minusRect(int row) const;
    QRectF infoButtonRect() const;
    // The list's Redraw: every row in sight drawn again, the progress evaluated once more.
    void redraw();

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

private:
    // Screen and list (promo_selector_scene.cpp).
    bool takeParams(const QVariantMap &params);
    void beginLine();
    void drawScene();
    void drawHeader(QRectF safe);
    void searchAndFill();
    void fillFirstPage();
    void resetValues();
    void leaveTo(const QString &scene);
    void leaveToEntry();
    PromotionLineKey key() const { return m_key; }
    QString lineType() const;

    // Rows (promo_selector_rows.cpp).
    void renderInfo(TableRow &row);
    void renderLoadMore(TableRow &row);
    void renderCandidate(TableRow &row, int candidateIndex);
    void drawPrices(TableRow &row, const PromoCandidate &candidate, double quantity);
    void drawButtons(TableRow &row);
    void onRowTouch(const RowTouchEvent &event);
    void showInfo();
    void openProductSheet(const QString &article);

    // Rules, progress and steps (promo_selector_steps.cpp).
    double applyDrawRules(PromoCandidate &candidate);
    void evaluateProgress();
    void drawProgress();
    void stepCandidate(int candidateIndex, bool up);
    bool mayAdd(const PromoCandidate &candidate, double after);
    void finish();
    void putIntoCart();
    void goBack();
    void switchStep(PromotionCandidates::Step step);
    void refuseOpening();

    SceneBusyIndicator m_busy;
    PromotionLineKey m_key;
    PromotionCandidates::Step m_step = PromotionCandidates::Step::Products;
    int m_kind = 0; // tipoMultiplo
    QString m_title;
    QList<PromoCandidate> m_candidates;
    int m_freeRows = 0;
    PromotionProgress::State m_progress;
    double m_sum = 0;
    bool m_progressEvaluated = false;
    bool m_editing = false;
    bool m_resetOnHide = true;
    bool m_backFromSheet = false;
    bool m_refresh = false;
    bool m_switchingStep = false;
    QString m_enteredFrom;
    QString m_touchedArticle;
    CandidatePages m_pages;
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    std::unique_ptr<ThumbnailRefresh> m_refreshTimer;
    std::optional<Orientation> m_orientationAtHide;
    QPointer<TableView> m_table;
    QRectF m_backRect;
    QRectF m_progressRect;
    QList<QPointer<DisplayObject>> m_progressParts;
};
