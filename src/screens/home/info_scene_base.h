#pragma once

#include "engine/core/listeners.h"
#include "engine/core/scene.h"
#include "engine/display/text_object.h"

#include <QPointer>

#include <memory>

struct ScreenContext;
class WebViewObject;
class QRectF;
class QUrl;

// What the information, contact and queries scenes share: they draw at create and again after
// every change of screen size while shown (any overlay slides away first and everything drawn,
// the page web view too, goes), push their name on the scene stack once shown, and drop their
// web view when they hide.
class InfoSceneBase : public Scene
{
public:
    static constexpr int slideMs = 150;
    static constexpr int overlayHideMs = 200;

    explicit InfoSceneBase(const ScreenContext &context);
    ~InfoSceneBase() override;

    // The page web view shown now and the address it was asked to load, for the tests;
    // nullptr and an empty address when none is shown.
    WebViewObject *pageView() const { return m_page.get(); }
    QUrl pageAddress() const;

protected:
    void create(const SceneEvent &event) override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

    // Draws the whole scene into view().
    virtual void draw() = 0;
    // Removes everything drawn and draws again.
    void redraw();

    // A page web view at `area` loading a page of the resources, or a web address; the one
    // shown before goes first. A page missing from the resources is said so in its place.
    void showResourcePage(const QString &page, const QRectF &area);
    void showWebPage(const QUrl &url, const QRectF &area);
    void dropPage();

    // To the home `menu`, sliding right.
    void goHome();

    // False once the scene is gone, for answers and timers that may outlive it.
    std::shared_ptr<bool> aliveToken() const { return m_alive; }

    const ScreenContext &m_context;

private:
    void resized();
    void stopListening();
    WebViewObject *newPage(const QRectF &area);

    std::unique_ptr<WebViewObject> m_page;
    QString m_pageAddress;
    QPointer<TextObject> m_missingPage; // stands where a page missing from the resources would
    ListenerId m_resizeListener = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
