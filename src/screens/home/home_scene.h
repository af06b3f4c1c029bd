#pragma once

#include "data/records_home.h"
#include "engine/core/timers.h"
#include "modules/scene_params/search_result.h"
#include "modules/scene_params/settings_result.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/home/first_run_prompts.h"
#include "screens/home/help_tour.h"
#include "screens/home/home_actions.h"
#include "screens/home/home_body.h"
#include "screens/home/home_header.h"
#include "ui/activity_indicator.h"
#include "ui/delayed_navigation.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <QPointer>

#include <optional>

class ButtonObject;
class GroupObject;

// The home `menu`: a header with a button for each area the edition and the customer may
// use, the cart with its badge and the user button, over one table with the highlights
// carousel and the banner grid. The areas that need a customer pass the sign-in gate first.
// Every show draws the view anew from the data, reruns the carousel's timer and, half a second
// later, the data-update check; a resize while shown does the same. Its timers and answers end
// as it hides, but a data-update check still waiting then is run at once when it leaves for
// another scene.
//
// The search and user buttons toggle their overlays: while one has not answered, a tap only
// clears the flag. The settings' answer opens the scene, overlay or web page of the row chosen
// (the areas that need a customer through the sign-in gate), or carries out the home's own
// actions: sign-out, a server query, the newsletter, the copy of the last order. The search's
// answer opens the catalogue filtered by category, brand or text.
//
// Once shown, the home asks its first-run questions (the policies, then the sign-in) and may
// run the help tour over its header, which then takes no taps.
class HomeScene
    : public ScreenScene
    , public SignInReceiver
    , public SelectionReceiver
    , public SearchReceiver
    , public SettingsReceiver
{
public:
    static constexpr int headerDelayMs = 150;
    static constexpr int filterDelayMs = 300;
    static constexpr int filterSlideMs = 250;
    static constexpr int overlaySlideMs = 500;
    static constexpr int dataCheckDelayMs = 500;
    static constexpr int signOutBusyMs = 200;
    static constexpr int overlayZoomMs = 250;
    static constexpr int cartFadeMs = 200;

    explicit HomeScene(const ScreenContext &context);

    void validateUser(const QVariantMap &result) override;
    void popupSelect(const std::optional<PopupResult> &result) override;
    void resumeSearch(const std::optional<SearchResult> &result) override;
    void resumeSettings(const std::optional<SettingsResult> &result) override;

    // TreuImatges: the download chain replaces the pictures: with a carousel, its timer stops
    // and the carousel and the table go (the next show or validateUser draws them again).
    void releaseImages();

    // What is drawn, for the screen tests.
    const HomeHeader::Layout &headerLayout() const { return m_layout; }
    bool showsBadge() const { return !m_badge.isNull(); }
    QString badgeText() const;
    HomeBody &body() { return m_body; }
    bool awaitsOverlayAnswer() const { return m_awaitingAnswer; }
    bool homeOverlayOpen() const { return m_homeOverlayOpen; }
    const HelpTour &helpTour() const { return m_tour; }
    HelpTour::Header tourHeader() const;

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void hidden() override;
    void tearDown() override;
    void screenResized() override;

private:
    void readHighlights();
    void drawView();
    void rebuild();
    void drawHeader();
    void drawCart();
    void showSteps();
    void noteOrientation();

    bool headerAcceptsTaps() const;
    void headerTapped(const QString &id);
    void toggleOverlay(const QString &id);
    bool passesGate();
    void goTo(const QString &scene, const QVariantMap &params, int delayMs, bool busy);

    void itemTapped(const HomeItem &item, HomeLinks::Item kind);
    void toFilter(const QString &filter, const QString &value);
    void openCatalogue(const QString &filter, const QString &value);

    void openHistory(const QString &kind);
    void openReceipts();
    void signOut();
    void openWebAddress(const QString &address);
    void openOverlay(const QString &overlay, const QVariantMap &params);
    void openAbout();
    void copyLastOrder();
    void startTour();

    SceneBusyIndicator m_busy;
    DelayedNavigation m_navigation;
    HomeActions m_actions;
    HomeBody m_body;
    QPointer<GroupObject> m_header;
    QPointer<ButtonObject> m_cart;
    QPointer<ButtonObject> m_badge;
    HomeHeader::Layout m_layout;
    HelpTour m_tour;
    FirstRunPrompts m_prompts;
    bool m_cartDrawn = false;
    bool m_drawnByBuild = false; // the view build() drew, not yet shown: the first show keeps it
    bool m_awaitingAnswer = false;  // hihaConfig: a search or settings overlay has not answered
    bool m_homeOverlayOpen = false; // hihaOverlay: an overlay the home opened is open
    bool m_highlightsRead = false;
    QList<HomeItem> m_highlights;
    TimerId m_checkTimer = 0;   // a show or resize while it waits starts the wait again
    bool m_signOutBusy = false; // the sign-out's indicator waits to go
};
