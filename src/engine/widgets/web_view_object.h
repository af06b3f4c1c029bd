#pragma once

#include "engine/core/stage_widget_placement.h"

#include <QObject>
#include <QRectF>
#include <QUrl>

#include <functional>

class ErrorHook;
class QWebEngineView;

enum class UrlEventKind { Loading, Loaded, Failed };

// What a web view tells its listener about the addresses it loads.
struct UrlEvent
{
    UrlEventKind kind = UrlEventKind::Loading;
    QUrl url;
    QString errorMessage; // Failed only
};

// A web page shown over the stage (above every display object, like the native text fields),
// at a rectangle in content units that follows the stage's scale.
//
//     WebViewObject web(stage, errors, {0, 45, 320, 435});
//     web.setUrlListener([](const UrlEvent &event) { return !event.url.toString().contains("RespuestaTPV"); });
//     web.request(QUrl("https://..."));
//
// The listener hears every address the page is about to load in its main frame (Loading: the
// first request, followed links, forms, redirects) and may stop that load by answering false;
// it then hears the load's end (Loaded) or failure (Failed, with the reason: the network's,
// or the HTTP status of a page the server answered with an error status). Its answer to
// the other kinds does not matter. Links inside the page are followed in the same view, and so
// is a window the page opens (a link with a target, window.open): its address is heard and
// loaded here. Every view has a profile of its own that keeps nothing on disk (off the
// record): no cookie or cached page of one view reaches another or a later run.
// Destroying the object removes the view; geometry and visibility are the placement's.
class WebViewObject
    : public QObject
    , public StageWidgetPlacement
{
    Q_OBJECT

public:
    using UrlListener = std::function<bool(const UrlEvent &event)>;

    WebViewObject(Stage &stage, const ErrorHook &errors, const QRectF &geometry);
    ~WebViewObject() override;

    void setUrlListener(UrlListener listener) { m_listener = std::move(listener); }
    void request(const QUrl &url);
    // Loads `fileName` of `baseDirectory`, whose other files the page may use. False (and
    // nothing loaded) for a name that would leave the directory: absolute, or with "..".
    bool requestFile(const QString &fileName, const QString &baseDirectory);
    void stop();
    void reload();
    void back();
    bool canGoBack() const;
    QUrl url() const;

    // A transparent page lets the stage show through where the page draws nothing.
    void setBackgroundVisible(bool visible);

    QWebEngineView *webEngineView() const { return m_view; }

    // The file URL of `fileName` inside `baseDirectory`, or an empty URL when the name would
    // leave it.
    static QUrl fileUrl(const QString &fileName, const QString &baseDirectory);

private:
    class Page;
    class WindowCatcher;

    bool tell(const UrlEvent &event);

    const ErrorHook &m_errors;
    QWebEngineView *m_view = nullptr;
    UrlListener m_listener;
};
