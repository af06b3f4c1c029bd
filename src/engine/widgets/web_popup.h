#pragma once

#include "engine/widgets/web_view_object.h"

#include <memory>

// A web popup: a web page shown over the stage until closed, opened on an address or on a
// local HTML file with the folder of its pictures and styles as its base.
//
//     WebPopup popup(stage, errors);
//     popup.showFile("manual.pdf.html", Directories::path(Directories::Base::Temporary),
//                    {.geometry = {0, 45, 320, 435}});
//     ...
//     popup.close();
//
// One page shows at a time: showing again replaces the page (and its listener). The listener
// is the web view's (see WebViewObject): it hears every address before it loads and may stop
// it. close() removes the page; it is harmless when nothing shows.
class WebPopup
{
public:
    struct Options
    {
        QRectF geometry{0, 0, 320, 480};
        bool background = true; // false: transparent where the page draws nothing
        WebViewObject::UrlListener urlListener;
    };

    WebPopup(Stage &stage, const ErrorHook &errors);
    ~WebPopup();

    void show(const QUrl &url, const Options &options);
    // False (and nothing shown) for a file name that would leave its base directory.
    bool showFile(const QString &fileName, const QString &baseDirectory, const Options &options);
    void close();

    bool isShowing() const { return m_view != nullptr; }
    // The page showing, or nullptr.
    WebViewObject *view() const { return m_view.get(); }

private:
    WebViewObject &open(const Options &options);

    Stage &m_stage;
    const ErrorHook &m_errors;
    std::unique_ptr<WebViewObject> m_view;
};
