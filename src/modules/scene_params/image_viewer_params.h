#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// ImageViewerParams: what the image viewer `imgView` is opened with. `codi` is the article
// whose media folder holds the picture; `file`, when given, names the picture in that folder,
// else the viewer shows the article's main picture.
//
//     ImageViewerParams params{code, QStringLiteral("2.jpg")};
//     scenes.showOverlay(SceneNames::imageViewer, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
struct ImageViewerParams
{
    QString codi;
    std::optional<QString> file;

    QVariantMap toParams() const;
    static ImageViewerParams fromParams(const QVariantMap &params);
    friend bool operator==(const ImageViewerParams &, const ImageViewerParams &) = default;
};
