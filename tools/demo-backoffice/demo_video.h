#pragma once

#include <QByteArray>
#include <QList>

// A short video for the demo's media folders, written here rather than copied from anywhere:
// a QuickTime movie whose one video track holds JPEG frames (each frame a whole picture, so
// no encoder is needed), playable by the usual media stacks.
namespace DemoVideo {

// The movie of `frames` (JPEG pictures of one size, `width` x `height`) at `framesPerSecond`.
QByteArray jpegMovie(const QList<QByteArray> &frames, int width, int height, int framesPerSecond);

// A few seconds of a ball crossing a coloured card with a caption, 160 x 120.
QByteArray demoClip(const QString &caption);

} // namespace DemoVideo
