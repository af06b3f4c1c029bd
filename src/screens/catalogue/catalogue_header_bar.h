#pragma once

#include "ui/delayed_navigation.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

struct ScreenContext;
class Application;
class CatalogueOverlayMark;
class Engine;
class GroupObject;
class IconButton;
class ImageObject;
class SceneBusyIndicator;
struct AppState;
struct DataState;

// The catalogue's header as the user works it: the way back home, the view chooser, the cart
// with its badge and the buttons the edition and the customer may use, each with what it opens
// (the view chooser, the stock status filter, the promotions' catalogue, the coupons, the
// favourites, the habitual products, the search panel). The areas that need a customer open
// the sign-in first. What the filters change in the rows it asks of the catalogue.
//
// The trips it makes (promotions, coupons) wait a moment with the indicator; they are its
// scene's callbacks, and the scene cancels them as it leaves.
class CatalogueHeaderBar
{
public:
    static constexpr int slideMs = 150;
    static constexpr int panelSlideMs = 500;
    static constexpr int signInZoomMs = 250;
    static constexpr int popupZoomMs = 200;
    static constexpr double badgeSize = 15;

    struct Hooks
    {
        std::function<void()> filterFavourites; // the favourites alone
        std::function<void()> filterHabituals;  // the habitual products alone
    };

    CatalogueHeaderBar(const ScreenContext &context, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy,
                       CatalogueOverlayMark &overlay, Hooks hooks);
    CatalogueHeaderBar(const CatalogueHeaderBar &) = delete;
    CatalogueHeaderBar &operator=(const CatalogueHeaderBar &) = delete;

    // Draws the bar, the way back and the buttons into `view` (the cart apart: drawCart()).
    void draw(GroupObject &view);
    // AddCarrito: the cart button drawn anew, with its badge when a customer's cart has lines.
    void drawCart();
    // Drops a trip that still waits, and its indicator.
    void cancelTrips() { m_navigation.cancel(); }

    void showSignIn();
    // The search panel's or bar's answer: true the first time after the panel opened (the
    // answer is then to be applied); a second report of the same opening only closes.
    bool takeSearchAnswer();

    QRectF rect() const { return m_rect; }

private:
    AppState &app() const;
    DataState &data() const;
    Engine &engine() const;

    void drawButtons();
    void openCart();
    void openViewChooser();
    void openStatusFilter(double x);
    void openSearchPanel();
    void showPromotions();
    void showCoupons();
    void showFavourites();
    void showHabituals();

    Application &m_app;
    CatalogueOverlayMark &m_overlay;
    Hooks m_hooks;
    DelayedNavigation m_navigation;
    QPointer<GroupObject> m_view;
    QRectF m_rect;
    // Set as the panel or the bar opens.
    bool m_awaitingSearchResult = false;
    QPointer<IconButton> m_cartButton;
    QPointer<GroupObject> m_cartBadge;
};
