#pragma once

#include "engine/platform/directories.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class HttpTransfer;
class QObject;

// One fetch of an article's thumbnail: the HTTP GET of the edition's
// "TrestalIMG/<file-safe code>/thumb.jpg" into the article's folder as "thumb.jpg". Only a
// complete 2xx answer that is a picture of sane size is kept; a body announced or grown past
// maxBytes is broken off, a picture larger than maxSide a side is deleted, and one larger than
// shownSide a side is scaled down once, so that every later draw decodes a small picture.
//
//     ThumbnailFetch::start(directories, url, code, [](ThumbnailFetch::Outcome outcome) { ... }, this);
namespace ThumbnailFetch {

inline constexpr qint64 maxBytes = 4 * 1024 * 1024;
inline constexpr int maxSide = 4096;
inline constexpr int shownSide = 1024;

enum class Outcome {
    Saved,     // "thumb.jpg" holds the picture
    NoPicture, // an answer, but no picture: an error status, a body cut off, too large, not an image
    NoAnswer,  // no answer at all (no server, a broken connection before any header, cancelled)
};

// "<edition url>/TrestalIMG/<folder name>/thumb.jpg", the folder name one encoded path
// segment; invalid for an empty edition url or a folder name that is not a plain name.
QUrl address(const QString &editionUrl, const QString &folderName);

// Whether the file is a picture the app can read, no larger than maxSide a side.
bool isPicture(const QString &path);

// Starts the fetch; `done` (may be empty) runs once as it ends, never from inside start(), and
// not at all when `context` goes first. Empty when nothing can be fetched for the code: no
// edition address, or a code that names no folder of its own.
QPointer<HttpTransfer> start(const Directories &directories, const QString &editionUrl, const QString &articleCode,
                             std::function<void(Outcome)> done, QObject *context = nullptr);

} // namespace ThumbnailFetch
