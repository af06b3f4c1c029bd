#pragma once

#include "data/records_coupons.h"
#include "sales/coupon_objectives.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"

#include <QPointer>
#include <QRectF>

class GroupObject;
class ScrollView;

// The coupon detail `cuponInfo`, opened with {index}, the coupon's place among all coupons:
// its picture, name, description and conditions, the uses left to the customer and to all,
// the objective with the customer's progress, and whether the order carries a coupon already.
// The bottom button applies the coupon (or edits the one applied); for an objective of listed
// articles, families or suppliers a button opens the article selector.
class CouponInfoScene : public ScreenScene
{
public:
    static constexpr int followUpDelayMs = 150;

    explicit CouponInfoScene(const ScreenContext &context);

    // What is shown, for the screen tests.
    const CouponPtr &coupon() const { return m_coupon; }
    QRectF backRect() const { return m_backRect; }
    QRectF applyRect() const { return m_applyRect; }
    QRectF selectorRect() const { return m_selectorRect; } // empty when there is none
    // The status rows' icons in order (true: allows), for the tests.
    const QList<bool> &statusIcons() const { return m_statusIcons; }

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void screenResized() override;

private:
    void redraw();
    void drawHeader(QRectF safe);
    void drawCard(QRectF safe, double imageHeight);
    double drawRows(GroupObject &card, double left, double width);
    double drawStatus(GroupObject &card, double top, double left, double width, const QString &text, bool allows);
    void drawApplyButton(QRectF safe);
    void apply();
    void addProducts();
    void goBack();

    SceneBusyIndicator m_busy;
    CouponPtr m_coupon;
    ObjectiveStatus m_status;
    QString m_appliedCode;
    QRectF m_backRect;
    QRectF m_applyRect;
    QRectF m_selectorRect;
    QList<bool> m_statusIcons;
    QPointer<ScrollView> m_scroll;
};
