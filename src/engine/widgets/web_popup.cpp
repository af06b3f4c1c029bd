/*
 * Owns at most one web view and replaces it whenever a page is opened. Both ways to show a page
 * meet in open(), which prepares the view before the address is requested.
 */
#include "engine/widgets/web_popup.h"

#include "engine/core/error_hook.h"

WebPopup::WebPopup(Stage &stage, const ErrorHook &errors)
    : m_stage(stage)
    , m_errors(errors)
{
}

WebPopup::~WebPopup() = default;

WebViewObject &WebPopup::open(const Options &options)
{
    // The old page is destroyed before the new view is built, so the two never exist together.
    close();
    m_view = std::make_unique<WebViewObject>(m_stage, m_errors, options.geometry);
    m_view->setBackgroundVisible(options.background);
    m_view->setUrlListener(options.urlListener);
    return *m_view;
}

void WebPopup::show(const QUrl &url, const Options &options)
{
    open(options).request(url);
}

bool WebPopup::showFile(const QString &fileName, const QString &baseDirectory, const Options &options)
{
    const QUrl url = WebViewObject::fileUrl(fileName, baseDirectory);
    // Checked before open(), so a refused name leaves a page already showing in place.
    if (url.isEmpty()) {
        m_errors.report(QStringLiteral("web popup: refused the file name \"%1\"").arg(fileName));
        return false;
    }
    show(url, options);
    return true;
}

void WebPopup::close()
{
    m_view.reset();
}
