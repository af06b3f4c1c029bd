#pragma once

#include "engine/platform/directories.h"

#include <QString>

#include <optional>

// The article thumbnails kept in "Images/<file-safe code>/" of the temporary directory. A
// fetch lands as "thumb_temp.jpg" and is only taken up here, as the thumbnail is asked for, so a
// half-written download never stands for the picture. Read-only: nothing is fetched here.
namespace ArticleThumbnails {

// The article's folder "Images/<file-safe code>" of the temporary directory; none when the
// file-safe code could name another folder ("", ".", "..", separators). The one place that
// builds the path: the cache, the screens and the document copy all ask here.
std::optional<QString> articleFolder(const Directories &directories, const QString &articleCode);

// "thumb.jpg" of the article's folder, after moving a finished "thumb_temp.jpg" over it (a
// failed move leaves thumb_temp.jpg for the next call); none when there is no thumbnail or the
// file-safe code could name another folder ("", ".", "..", separators).
std::optional<QString> cachedFile(const Directories &directories, const QString &articleCode);

// The picture shown while an article has no thumbnail: the resource "images/no_image.jpg".
QString placeholderFile(const Directories &directories);

} // namespace ArticleThumbnails
