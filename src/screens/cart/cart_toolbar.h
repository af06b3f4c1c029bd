#pragma once

#include <QString>

#include <functional>

class ActivityIndicator;
class Application;
class CartNavigation;
class GroupObject;
class ScreenCallbacks;
struct CartParams;

// The cart's bar (handleButtonEvent): the back button and the title (the document's number
// when a document shows) and, for the cart being built, its toolbar from the right: the trash,
// the promotions, the discount vouchers, the coupons, the favourites and the whole catalogue,
// each only where the edition and the customer have it. The vouchers', search's and
// favourites' buttons toggle: while an overlay the cart opened has not answered, a tap only
// takes it for closed.
class CartToolbar
{
public:
    static constexpr int followUpDelayMs = 150;

    // What the toolbar asks of the cart.
    struct Hooks
    {
        std::function<void()> dropFocus;   // a press on any button: the coupon field lets go
        std::function<void()> cartEmptied; // the rows and the totals follow the emptied cart
    };

    CartToolbar(Application &app, const ScreenCallbacks &callbacks, ActivityIndicator &busy, CartNavigation &navigation,
                const CartParams &params, Hooks hooks);

    void draw(GroupObject &view);

private:
    enum class Button { Back, Trash, Promotions, Vouchers, Coupons, Favourites, Catalogue };
    static QString idOf(Button button); // the button's object id (handleButtonEvent's)

    void drawBar(GroupObject &view);
    void drawButtons(GroupObject &view);
    void place(GroupObject &view, Button button, const QString &image, double right, double top);
    void onButton(Button button);
    void goBack();
    void emptyCart();

    Application &m_app;
    const ScreenCallbacks &m_callbacks;
    ActivityIndicator &m_busy;
    CartNavigation &m_navigation;
    const CartParams &m_params;
    Hooks m_hooks;
};
