#pragma once

#include "engine/display/text_object.h"
#include "ui/screen_scene.h"

#include <QPointer>

#include <memory>

class WebViewObject;
class QRectF;
class QUrl;

// What the information, contact and queries scenes share: they draw at create and again after
// every change of screen size while shown (any overlay slides away first and everything drawn,
// the page web view too, goes), push their name on the scene stack once shown, and drop their
// web view when they hide.
class InfoSceneBase : public ScreenScene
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
    void build(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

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

private:
    WebViewObject *newPage(const QRectF &area);

    std::unique_ptr<WebViewObject> m_page;
    QString m_pageAddress;
    QPointer<TextObject> m_missingPage; // stands where a page missing from the resources would
};
