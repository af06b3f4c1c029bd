#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Application;
class CartNavigation;
class GroupObject;
class ScreenCallbacks;
class TextField;
struct TextEntryResult;

// The cart's coupon code row: a field for the code and its apply button in the totals panel.
// A code entered applies its coupon at once when the coupon's objective holds and no other
// coupon is applied; otherwise the coupon's sheet opens. A code of no coupon is said in an
// alert. What was typed stays across a redraw of the cart (a turn of the device).
//
// The text overlay (the toolbar's vouchers button, or the question after a wrong code) answers
// through the cart with takeEnteredCode.
class CartCouponCode
{
public:
    static constexpr int followUpDelayMs = 150;

    CartCouponCode(Application &app, const ScreenCallbacks &callbacks, CartNavigation &navigation);
    ~CartCouponCode();

    // The row in `area` at `top`: the field takes the left, the apply button the right.
    void draw(GroupObject &view, QRectF area, double top);
    // The cart's drawing goes: the field with it, what was typed stays.
    void drop();
    // The cart's view goes: the field goes with it.
    void dropField();
    // A cart built anew: no editing session and no code entered before.
    void start();
    void setVisible(bool visible);
    // The field lets go of the keyboard (a touch elsewhere on the cart).
    void releaseFocus();

    void takeEnteredCode(const std::optional<TextEntryResult> &result); // popupTextSelect

    TextField *field() const { return m_field.get(); }
    QRectF applyRect() const { return m_applyRect; }

private:
    void onEditing(int phase);
    void applyCode(const QString &code);
    void askCode();
    void showCouponInfo(qsizetype index);
    void invalidCodeAlert(const std::function<void()> &then);

    Application &m_app;
    const ScreenCallbacks &m_callbacks;
    CartNavigation &m_navigation;
    std::unique_ptr<TextField> m_field;
    QString m_typed; // what was typed in the field: kept across a redraw
    bool m_submitted = false;
    QString m_enteredCode; // in the text overlay: offered again after a wrong code
    QRectF m_applyRect;
};
