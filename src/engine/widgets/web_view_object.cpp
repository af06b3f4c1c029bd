#include "engine/widgets/web_view_object.h"

#include "engine/core/error_hook.h"

#include <QDir>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Asks the view's listener before each main-frame navigation.
class WebViewObject::Page : public QWebEnginePage
{
public:
    Page(WebViewObject *owner, QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // A page whose owner has gone (closed by an earlier listener) loads nothing more.
        if (!m_owner)
            return false;
        return !isMainFrame || m_owner->tell({UrlEventKind::Loading, url, {}});
    }

    // The app shows one page at a time: a window the page opens (a link with a target, a
    // script's window.open) comes into this same view, so its address is heard like any other.
    QWebEnginePage *createWindow(WebWindowType) override;

private:
    QPointer<WebViewObject> m_owner;
};

// Catches the first address of a window the page asked for and loads it in the owner's view
// instead; it is never shown and goes once it has handed the address on.
class WebViewObject::WindowCatcher : public QWebEnginePage
{
public:
    WindowCatcher(WebViewObject *owner, QWebEngineProfile *profile)
        : QWebEnginePage(profile, owner->m_view)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && m_owner)
            m_owner->request(url);
        deleteLater();
        return false;
    }

private:
    QPointer<WebViewObject> m_owner;
};

QWebEnginePage *WebViewObject::Page::createWindow(WebWindowType)
{
    if (!m_owner)
        return nullptr;
    return new WindowCatcher(m_owner, profile());
}

WebViewObject::WebViewObject(Stage &stage, const ErrorHook &errors, const QRectF &geometry)
    : StageWidgetPlacement(stage, new QWebEngineView, geometry)
    , m_errors(errors)
    , m_view(static_cast<QWebEngineView *>(widget()))
{
    // Nothing a page stores (cookies, cache, local storage) outlives the view or reaches the
    // disk: a payment or information page starts clean every time.
    auto *profile = new QWebEngineProfile;
    auto *page = new Page(this, profile, m_view);
    // A child made after the page goes after it: a profile must outlive its pages.
    profile->setParent(m_view);
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            tell({UrlEventKind::Loaded, info.url(), {}});
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            tell({UrlEventKind::Failed, info.url(), info.errorString()});
    });
}

WebViewObject::~WebViewObject()
{
    // The page may go on reporting until it is deleted: nobody should hear it.
    m_listener = nullptr;
    m_view->page()->disconnect(this);
    m_view->stop();
}

bool WebViewObject::tell(const UrlEvent &event)
{
    bool proceed = true;
    if (m_listener)
        m_errors.guard([&] { proceed = m_listener(event); });
    return proceed;
}

void WebViewObject::request(const QUrl &url)
{
    m_view->load(url);
}

QUrl WebViewObject::fileUrl(const QString &fileName, const QString &baseDirectory)
{
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(fileName));
    if (fileName.isEmpty() || QDir::isAbsolutePath(cleaned) || cleaned == QLatin1String("..")
        || cleaned.startsWith(QLatin1String("../")))
        return {};
    return QUrl::fromLocalFile(QDir(baseDirectory).absoluteFilePath(cleaned));
}

bool WebViewObject::requestFile(const QString &fileName, const QString &baseDirectory)
{
    const QUrl url = fileUrl(fileName, baseDirectory);
    if (url.isEmpty()) {
        m_errors.report(QStringLiteral("web view: refused the file name \"%1\"").arg(fileName));
        return false;
    }
    request(url);
    return true;
}

void WebViewObject::stop()
{
    m_view->stop();
}

void WebViewObject::reload()
{
    m_view->reload();
}

void WebViewObject::back()
{
    m_view->back();
}

bool WebViewObject::canGoBack() const
{
    return m_view->history()->canGoBack();
}

QUrl WebViewObject::url() const
{
    return m_view->url();
}

void WebViewObject::setBackgroundVisible(bool visible)
{
    m_view->page()->setBackgroundColor(visible ? QColor(Qt::white) : QColor(Qt::transparent));
}
