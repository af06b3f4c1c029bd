#include "screens/home/info_scene_base.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "engine/widgets/web_view_object.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/ui_style.h"

#include <QDir>
#include <QFileInfo>

#include <QRectF>
#include <QUrl>

InfoSceneBase::InfoSceneBase(const ScreenContext &context)
    : ScreenScene(context)
{
}

// Here, where the page's web view is a whole type.
InfoSceneBase::~InfoSceneBase() = default;

void InfoSceneBase::build(const SceneEvent &)
{
    draw();
}

void InfoSceneBase::willHide()
{
    dropPage();
}

void InfoSceneBase::tearDown()
{
    dropPage();
}

void InfoSceneBase::screenResized()
{
    engine().scenes().hideOverlay(SceneEffect::SlideDown, overlayHideMs);
    AppState &app = application().state();
    adaptMeasures(app);
    redraw();
}

void InfoSceneBase::redraw()
{
    dropPage();
    for (DisplayObject *child : view().children())
        child->removeSelf();
    draw();
}

WebViewObject *InfoSceneBase::newPage(const QRectF &area)
{
    dropPage();
    m_page = std::make_unique<WebViewObject>(engine().stage(), engine().errors(), area);
    return m_page.get();
}

void InfoSceneBase::showResourcePage(const QString &page, const QRectF &area)
{
    const QString resources = engine().directories().path(Directories::Base::Resource);
    if (QFileInfo(QDir(resources).filePath(page)).isFile()) {
        const QUrl address = WebViewObject::fileUrl(page, resources);
        newPage(area)->request(address);
        m_pageAddress = address.toString();
        return;
    }
    // A web view would show the browser's own error page in whatever language it has.
    dropPage();
    const AppState &app = application().state();
    m_missingPage = new TextObject(&view(), Lang::text(QStringLiteral("error_page_not_available")),
                                   UiStyle::text(app, UiStyle::rowTextSize(app), Qt::darkGray), area.width() - 32);
    m_missingPage->setAnchor(0.5, 0);
    m_missingPage->setPos(area.center().x(), area.top() + 24);
}

void InfoSceneBase::showWebPage(const QUrl &url, const QRectF &area)
{
    newPage(area)->request(url);
    m_pageAddress = url.toString();
}

void InfoSceneBase::dropPage()
{
    m_page.reset();
    m_pageAddress.clear();
    if (m_missingPage)
        m_missingPage->removeSelf();
    m_missingPage = nullptr;
}

QUrl InfoSceneBase::pageAddress() const
{
    return QUrl(m_pageAddress);
}

void InfoSceneBase::goHome()
{
    engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, slideMs, {}});
}
