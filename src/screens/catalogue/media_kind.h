#pragma once

#include <QString>

// What a file of an article's media folder is, by its name: a video (a name containing ".mp4"
// or ".mov"), a PDF document (".pdf"), otherwise a picture.
namespace MediaKind {

enum class Kind { Video, Document, Picture };

Kind of(const QString &fileName);
// The caption of a video's tile: its name less ".mp4" and ".mov".
QString videoCaption(const QString &fileName);

} // namespace MediaKind
